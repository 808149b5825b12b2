#pragma once

#include <QList>

#include "widgets/bound/OptionButton.h"

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {
class BoundMemo;
class BoundTextBox;
class DatePicker;
class LookupCombo;
class RecordNavigator;
}  // namespace ostrel::widgets

namespace ostrel::items {

// The controls of the item window, by their names; the window owns them all.
struct ItemControls {
    store::DataControl* datPrimaryRS = nullptr;  // itemtable, table mode: the item shown
    store::DataControl* Data1 = nullptr;         // grouptable: list of DBCombo1
    store::DataControl* Data2 = nullptr;         // locationtable: list of DBCombo2
    store::DataControl* Data3 = nullptr;         // departmenttable: list of DBCombo3
    store::DataControl* Data4 = nullptr;         // statustable: list of DBCombo4

    QLabel* Label1 = nullptr;  // the banner

    widgets::BoundTextBox* item = nullptr;         // txtFields(0)
    widgets::BoundTextBox* description = nullptr;  // txtFields(1)
    widgets::LookupCombo* DBCombo1 = nullptr;      // group
    widgets::LookupCombo* DBCombo2 = nullptr;      // location
    widgets::LookupCombo* DBCombo3 = nullptr;      // department
    widgets::DatePicker* SSDate = nullptr;         // datepurchased
    widgets::BoundTextBox* serialno = nullptr;     // txtFields(5)
    widgets::LookupCombo* DBCombo4 = nullptr;      // status
    widgets::BoundMemo* supplier = nullptr;        // txtFields(8)
    widgets::BoundTextBox* user1 = nullptr;        // txtFields(9)
    widgets::BoundTextBox* user2 = nullptr;        // txtFields(10)
    widgets::BoundMemo* memo = nullptr;            // txtFields(11)

    QGroupBox* Frame1 = nullptr;
    QList<widgets::OptionButton*> options;  // Option1 to Option6, in order

    widgets::RecordNavigator* navigator = nullptr;

    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* editc = nullptr;
    QPushButton* findc = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdClose = nullptr;

    QAction* helpc = nullptr;

    // Every field but the item reference: open while adding and while editing.
    QList<QWidget*> openFields() const;
};

}  // namespace ostrel::items
