#pragma once

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {
class DataGrid;
}

namespace ostrel::schedules {

// The controls of the schedules window by their roles (SchedulesObjectNames holds the object
// names they are found by); the window owns them all.
struct SchedulesControls {
    store::DataControl* shownList = nullptr;  // the list shown, query mode, hidden
    QLabel* banner = nullptr;
    widgets::DataGrid* scheduleGrid = nullptr;  // the shown list, edited in place

    // The lists due within a week or a month, in the order each names.
    QPushButton* weekByItemButton = nullptr;
    QPushButton* weekByActionButton = nullptr;
    QPushButton* weekByDueDateButton = nullptr;
    QPushButton* monthByItemButton = nullptr;
    QPushButton* monthByActionButton = nullptr;
    QPushButton* monthByDueDateButton = nullptr;

    QLabel* daysAheadLabel = nullptr;   // "Action Req'd in >", the caption of daysAheadBox
    QLineEdit* daysAheadBox = nullptr;  // days ahead for Calculate
    QLabel* daysUnitLabel = nullptr;    // "Days Time " under it
    QPushButton* calculateButton = nullptr;
    QPushButton* closeButton = nullptr;

    QAction* helpAction = nullptr;
};

}  // namespace ostrel::schedules
