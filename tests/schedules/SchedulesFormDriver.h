#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "schedules/RegisterScheduleForms.h"
#include "store/base/Clock.h"
#include "store/records/DataControl.h"
#include "tests/support/forms/FormDriver.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/grid/DataGrid.h"

namespace ostrel::test {

// The day the schedules tests take as today: the month ends within the thirty days.
inline QDate scheduleToday() {
    return QDate(2024, 2, 27);
}

// Scheduled actions due around today: item, action and days from today (none: no next date).
struct DueAction {
    QString item, action;
    std::optional<int> dueIn;
};

inline const QList<DueAction>& dueActions() {
    static const QList<DueAction> rows{
        {"Pump-3", "Inspect", -1},   {"Gauge-1", "Service", 0},   {"Lathe-9", "Calibrate", 7},
        {"Drill-2", "Lubricate", 8}, {"Boiler-5", "Test", 30},    {"Crane-4", "Align", 31},
        {"Anvil-0", "Clean", {}},    {"Valve-7", "Overhaul", -5},
    };
    return rows;
}

inline void fillDueActions(TestFolder& folder) {
    for (const auto& a : dueActions())
        folder.exec(
            QStringLiteral("insert into ostreltable (item, actionreqd, operative, method, "
                           "period, lastdate, nextdate, results, notes, opertemp) "
                           "values (?, ?, 'Ann', 'Visual', 'Weekly', ?, ?, 'OK', '', 'Bob')"),
            {a.item, a.action, scheduleToday().addDays(-60).toString(Qt::ISODate),
             a.dueIn ? QVariant(scheduleToday().addDays(*a.dueIn).toString(Qt::ISODate))
                     : QVariant()});
}

// Opens the main menu and then schedulesform through the registry, as the main menu's button
// does.
class SchedulesFormDriver : public FormDriver {
public:
    SchedulesFormDriver()
        : FormDriver(QStringLiteral("schedulesform"), {}, schedules::registerScheduleForms) {
        if (form && !QTest::qWaitForWindowExposed(form)) form = nullptr;
    }

    store::DataControl* data() const { return child<store::DataControl>("Data1"); }
    widgets::DataGrid* grid() const { return child<widgets::DataGrid>("DBGrid1"); }

    // The column of the grid, top to bottom, as far as it has rows.
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < grid()->shownRowCount(); ++r) out << grid()->cellText(r, c);
        return out;
    }
    QStringList items() const { return column(0); }
};

}  // namespace ostrel::test
