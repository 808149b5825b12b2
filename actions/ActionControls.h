#pragma once

#include "widgets/bound/OptionButton.h"

class QAction;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {
class BoundMemo;
class BoundTextBox;
class DataGrid;
class DatePicker;
class HelpInvoker;
class LookupCombo;
class RecordNavigator;
}  // namespace ostrel::widgets

namespace ostrel::actions {

// The controls of the action maintenance window, by their names; the window owns them all.
struct ActionControls {
    // Data controls.
    store::DataControl* Data1 = nullptr;   // ostreltable, table mode: the scheduled action
    store::DataControl* Data2 = nullptr;   // itemtable: list of DBCombo1
    store::DataControl* Data3 = nullptr;   // actiontable: list of DBCombo2
    store::DataControl* Data4 = nullptr;   // periodtable: list of DBCombo3
    store::DataControl* Data5 = nullptr;   // operativetable: lists of DBCombo4 and DBCombo5
    store::DataControl* Data6 = nullptr;   // the current item's details
    store::DataControl* Data7 = nullptr;   // the current item's history
    store::DataControl* Data8 = nullptr;   // all items in the chosen order
    store::DataControl* Data9 = nullptr;   // the current item's scheduled actions
    store::DataControl* Data10 = nullptr;  // the overdue list
    store::DataControl* Data11 = nullptr;  // grouptable, opened only
    store::DataControl* Data12 = nullptr;  // methods: list of DBCombo7
    store::DataControl* Data13 = nullptr;  // periodtable, table mode: the period look-up

    // Upper frame: entry fields.
    widgets::LookupCombo* DBCombo1 = nullptr;  // Item Ref
    widgets::LookupCombo* DBCombo2 = nullptr;  // Action
    widgets::LookupCombo* DBCombo7 = nullptr;  // Method
    widgets::LookupCombo* DBCombo3 = nullptr;  // Frequency
    widgets::LookupCombo* DBCombo4 = nullptr;  // Responsibility
    widgets::DatePicker* text2 = nullptr;      // Action Date
    widgets::BoundTextBox* Text3 = nullptr;    // Next Action Date

    // Index options and the overdue list.
    widgets::OptionButton* op1 = nullptr;
    widgets::OptionButton* op2 = nullptr;
    widgets::OptionButton* op3 = nullptr;
    widgets::DataGrid* DBGrid5 = nullptr;

    // Data Navigator frame.
    QPushButton* newc = nullptr;
    QPushButton* editc = nullptr;
    QPushButton* findc = nullptr;
    widgets::RecordNavigator* navigator = nullptr;
    QPushButton* savec = nullptr;
    QPushButton* upd = nullptr;
    QPushButton* deletec = nullptr;
    QPushButton* exitc = nullptr;

    // Item browser.
    QTabWidget* listacc = nullptr;
    widgets::DataGrid* DBGrid1 = nullptr;  // Item Details
    widgets::DataGrid* DBGrid2 = nullptr;  // List all items
    widgets::DataGrid* DBGrid3 = nullptr;  // History Details
    widgets::DataGrid* DBGrid4 = nullptr;  // Actions
    QPushButton* orderitemc = nullptr;
    QPushButton* ordergroupc = nullptr;
    QPushButton* locationc = nullptr;
    QPushButton* bydepc = nullptr;
    QPushButton* user1c = nullptr;
    QPushButton* user2c = nullptr;
    widgets::BoundMemo* Text6 = nullptr;  // Notes tab

    // Update tab.
    QLineEdit* Text8 = nullptr;                   // Due Date, a copy of Text3
    widgets::DatePicker* SSDateCombo1 = nullptr;  // Actual Date
    widgets::BoundTextBox* Text4 = nullptr;       // Results
    widgets::BoundTextBox* Text5 = nullptr;       // Notes
    widgets::LookupCombo* DBCombo5 = nullptr;     // Action By
    QPushButton* addhis = nullptr;                // Do Action
    QPushButton* updatec = nullptr;               // Update, in the same place

    // Menu and help.
    QAction* helpc = nullptr;
    widgets::HelpInvoker* CommonDialog1 = nullptr;

    // Whether the list is shown on a browser page that is not built yet.
    bool pageNotBuilt(const store::DataControl* list) const {
        return (list == Data6 && !DBGrid1) || (list == Data8 && !DBGrid2) ||
               (list == Data7 && !DBGrid3) || (list == Data9 && !DBGrid4);
    }
};

}  // namespace ostrel::actions
