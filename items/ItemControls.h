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

// The controls of the item window by their roles (ItemObjectNames holds the object names they
// are found by); the window owns them all.
struct ItemControls {
    store::DataControl* itemRecords = nullptr;     // itemtable, table mode: the item shown
    store::DataControl* groupList = nullptr;       // grouptable: the list of groupCombo
    store::DataControl* locationList = nullptr;    // locationtable: the list of locationCombo
    store::DataControl* departmentList = nullptr;  // departmenttable: the list of departmentCombo
    store::DataControl* statusList = nullptr;      // statustable: the list of statusCombo

    QLabel* banner = nullptr;

    // The fields of itemtable, each beside its label.
    widgets::BoundTextBox* itemBox = nullptr;  // the item reference
    widgets::BoundTextBox* descriptionBox = nullptr;
    widgets::LookupCombo* groupCombo = nullptr;
    widgets::LookupCombo* locationCombo = nullptr;
    widgets::LookupCombo* departmentCombo = nullptr;
    widgets::DatePicker* purchaseDatePicker = nullptr;
    widgets::BoundTextBox* serialNumberBox = nullptr;
    widgets::LookupCombo* statusCombo = nullptr;
    widgets::BoundMemo* supplierBox = nullptr;
    widgets::BoundTextBox* firstUserFieldBox = nullptr;   // the field user1
    widgets::BoundTextBox* secondUserFieldBox = nullptr;  // the field user2
    widgets::BoundMemo* memoBox = nullptr;

    QGroupBox* indexFrame = nullptr;
    QList<widgets::OptionButton*> indexOptions;  // item, group, site, department, user1, user2

    widgets::RecordNavigator* navigator = nullptr;

    QPushButton* addButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* findButton = nullptr;
    QPushButton* updateButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* changesButton = nullptr;  // "Changes...": the item's audit trail

    QAction* helpAction = nullptr;

    // Every field but the item reference: open while adding and while editing.
    QList<QWidget*> openFields() const;
};

}  // namespace ostrel::items
