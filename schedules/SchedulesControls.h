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

// The controls of the schedules window, by their names; the window owns them all.
struct SchedulesControls {
    store::DataControl* Data1 = nullptr;  // the list shown, query mode, hidden
    QLabel* Label3 = nullptr;             // the banner
    widgets::DataGrid* DBGrid1 = nullptr;

    QPushButton* weeklybyitem = nullptr;
    QPushButton* weeklybyaction = nullptr;
    QPushButton* weeklyduedate = nullptr;
    QPushButton* monthbyitem = nullptr;
    QPushButton* monthlybyaction = nullptr;
    QPushButton* monthlyduedate = nullptr;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;  // days ahead for Calculate
    QLabel* Label2 = nullptr;
    QPushButton* updatec = nullptr;
    QPushButton* closec = nullptr;

    QAction* helpc = nullptr;
};

}  // namespace ostrel::schedules
