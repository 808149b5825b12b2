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

// The controls of the action maintenance window, by their roles; the window owns them all.
// ActionObjectNames gives each its object name.
struct ActionControls {
    // Data controls.
    store::DataControl* scheduledActions = nullptr;  // ostreltable, table mode: the actions shown
    store::DataControl* itemChoices = nullptr;       // itemtable: the list of itemRef
    store::DataControl* actionChoices = nullptr;     // actiontable: the list of action
    store::DataControl* periodChoices = nullptr;     // periodtable: the list of frequency
    store::DataControl* operativeChoices = nullptr;  // operativetable: responsibility and actionBy
    store::DataControl* itemDetails = nullptr;       // the current item's details
    store::DataControl* itemHistory = nullptr;       // the current item's history
    store::DataControl* allItems = nullptr;          // all items in the chosen order
    store::DataControl* itemActions = nullptr;       // the current item's scheduled actions
    store::DataControl* overdueActions = nullptr;    // everything overdue
    store::DataControl* groups = nullptr;            // grouptable, opened only
    store::DataControl* methodChoices = nullptr;     // methods: the list of method
    store::DataControl* periodLookup = nullptr;      // periodtable, table mode: days of a period

    // Upper frame: entry fields.
    widgets::LookupCombo* itemRef = nullptr;
    widgets::LookupCombo* action = nullptr;
    widgets::LookupCombo* method = nullptr;
    widgets::LookupCombo* frequency = nullptr;
    widgets::LookupCombo* responsibility = nullptr;
    widgets::DatePicker* actionDate = nullptr;
    widgets::BoundTextBox* nextActionDate = nullptr;

    // Index options and the overdue list.
    widgets::OptionButton* indexByItem = nullptr;
    widgets::OptionButton* indexByAction = nullptr;
    widgets::OptionButton* indexByResponsibility = nullptr;
    widgets::DataGrid* overdueList = nullptr;

    // Data Navigator frame.
    QPushButton* addButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* findButton = nullptr;
    widgets::RecordNavigator* navigator = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* updateButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* changesButton = nullptr;  // "Changes...": the scheduled action's audit trail

    // Item browser.
    QTabWidget* browser = nullptr;
    widgets::DataGrid* itemDetailsList = nullptr;  // Item Details
    widgets::DataGrid* allItemsList = nullptr;     // List all items
    widgets::DataGrid* historyList = nullptr;      // History Details
    QPushButton* historyChangesButton = nullptr;   // "Changes...": the done action's audit trail
    QPushButton* historyCorrectButton = nullptr;   // "Correct...": a correction beside it
    widgets::DataGrid* itemActionsList = nullptr;  // Actions
    QPushButton* orderByItemButton = nullptr;
    QPushButton* orderByGroupButton = nullptr;
    QPushButton* orderByLocationButton = nullptr;
    QPushButton* orderByDepartmentButton = nullptr;
    QPushButton* orderByUser1Button = nullptr;
    QPushButton* orderByUser2Button = nullptr;
    widgets::BoundMemo* comments = nullptr;  // Notes tab: the action's comments

    // Update tab.
    QLineEdit* dueDate = nullptr;  // a copy of nextActionDate
    widgets::DatePicker* actualDate = nullptr;
    widgets::BoundTextBox* results = nullptr;
    widgets::BoundTextBox* notes = nullptr;
    widgets::LookupCombo* actionBy = nullptr;
    QPushButton* doActionButton = nullptr;    // Do Action
    QPushButton* updateDoneButton = nullptr;  // Update, in the same place

    // Menu and help.
    QAction* helpContents = nullptr;
    widgets::HelpInvoker* help = nullptr;

    // Whether the list is shown on a browser page that is not built yet.
    bool pageNotBuilt(const store::DataControl* list) const {
        return (list == itemDetails && !itemDetailsList) || (list == allItems && !allItemsList) ||
               (list == itemHistory && !historyList) || (list == itemActions && !itemActionsList);
    }
};

}  // namespace ostrel::actions
