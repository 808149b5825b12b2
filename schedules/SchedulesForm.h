#pragma once

#include "schedules/ScheduleQuery.h"
#include "schedules/SchedulesControls.h"
#include "widgets/form/Form.h"

namespace ostrel::widgets {
class HelpInvoker;
}

namespace ostrel::calibration {
class OutOfToleranceMarks;
}

namespace ostrel::schedules {

// The scheduled actions by due date: due today on opening, then due within a week, a month or a
// typed number of days (overdue ones included), edited in place in the grid.
class SchedulesForm : public widgets::Form {
    Q_OBJECT

public:
    explicit SchedulesForm(QWidget* parent = nullptr);

    void load() override;
    Placement placement() const override { return Placement::Maximised; }

    static QString formName() { return QStringLiteral("schedulesform"); }

private:
    void listClicked(int days, ScheduleQuery::Order order);
    void calculateClicked();
    void closeClicked();
    void showList(const QString& sql);  // no handling of its own: the data control's message

    SchedulesControls c_;
    widgets::HelpInvoker* help_;
    calibration::OutOfToleranceMarks* outOfTolerance_;  // items whose last calibration failed
};

}  // namespace ostrel::schedules
