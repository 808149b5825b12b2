// The schedules list marks the items whose last calibration failed, until a later one passes.

#include <QtTest>

#include "calibration/OutOfToleranceMarks.h"
#include "store/calibration/CalibrationStore.h"
#include "store/schema/Schema.h"
#include "store/writing/RowWriter.h"
#include "tests/schedules/SchedulesFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"

using namespace ostrel;
using store::CalibrationStore;
using store::DecisionRule;
using store::TestPoint;

namespace {

// A calibration of the item at 10 V on that day, read as `reading` against 10 ± 0.1.
void calibrate(test::TestFolder& folder, const QString& item, const QDate& day, double reading,
               DecisionRule::Kind rule = DecisionRule::Kind::Simple) {
    TestPoint p;
    p.name = "10 V";
    p.nominal = 10;
    p.tolerance.amount = 0.1;
    p.uncertainty = 0.05;
    store::Connection& db = folder.db();
    db.transaction([&] {
        const qint64 id = store::RowWriter::insert(
            db, *store::Schema::table("historytable"),
            {{"item", item}, {"actionreqd", "Calibrate"}, {"date", day.toString(Qt::ISODate)}});
        CalibrationStore::writeReadings(db, id, rule, {{p, reading, {}, {}}});
    });
}

// The items the list shows marked, in its order; every cell of a marked row is marked.
QStringList markedItems(test::SchedulesFormDriver& d) {
    auto* grid = d.child<widgets::DataGrid>("DBGrid1");
    auto* marks = qobject_cast<calibration::OutOfToleranceMarks*>(grid->itemDelegate());
    QStringList items;
    for (int row = 0; row < grid->shownRowCount(); ++row) {
        const bool marked = marks->marked(grid->model()->index(row, 0));
        if (marks->marked(grid->model()->index(row, 3)) != marked) qWarning("row %d in part", row);
        if (marked) items << grid->cellText(row, 0);
    }
    return items;
}

}  // namespace

class SchedulesMarksTest : public QObject {
    Q_OBJECT

private slots:
    void init() { store::Clock::setToday(test::scheduleToday()); }
    void cleanup() { store::Clock::setToday(QDate()); }
    void marksItemsOutOfTolerance();
};

void SchedulesMarksTest::marksItemsOutOfTolerance() {
    test::TestFolder folder;
    test::fillDueActions(folder);
    test::ScriptedDialogs dialogs;
    const QDate today = test::scheduleToday();
    calibrate(folder, "Lathe-9", today.addDays(-90), 10.3);  // failed, then passed
    calibrate(folder, "Lathe-9", today.addDays(-30), 10.0);
    calibrate(folder, "drill-2", today.addDays(-40), 10.0);  // passed, then failed: any case
    calibrate(folder, "DRILL-2", today.addDays(-20), 10.3);
    calibrate(folder, "Pump-3", today.addDays(-20), 10.3);  // failed, then only indeterminate
    calibrate(folder, "Pump-3", today.addDays(-10), 10.1, DecisionRule::Kind::GuardBand);
    test::SchedulesFormDriver d;
    QVERIFY(d.form);
    QCOMPARE(markedItems(d), QStringList());  // Gauge-1 alone is due today
    d.click("monthbyitem");
    QCOMPARE(markedItems(d), (QStringList{"Drill-2", "Pump-3"}));

    calibrate(folder, "Drill-2", today, 10.05);  // passes again
    d.click("monthbyitem");
    QCOMPARE(markedItems(d), QStringList{"Pump-3"});
    QVERIFY(dialogs.messages().isEmpty());
}

QTEST_MAIN(SchedulesMarksTest)
#include "tst_schedulesmarks.moc"
