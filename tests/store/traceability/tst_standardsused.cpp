// The standards used for a history row: kept with their state at use, and a standard not fit
// for use that day taken only with a reason.

#include <QtTest>

#include <QTemporaryDir>

#include "store/base/EngineError.h"
#include "store/layout/LayoutVersion.h"
#include "store/layout/RegisterOpener.h"
#include "store/schema/EarlierLayouts.h"
#include "store/schema/TraceabilityTables.h"
#include "store/traceability/StandardState.h"
#include "store/traceability/Standards.h"
#include "store/traceability/StandardsUsed.h"
#include "store/traceability/TraceabilityError.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"
#include "tests/support/registers/TraceabilityRows.h"

using namespace ostrel;
using store::StandardState;
using store::StandardsUsed;

// Tests of marking items as standards, of a standard's fitness on a given day, and of what is kept
// when one is used for a history row. Each test builds a register of its own, so exact counts such
// as one row in standards hold whatever order the tests run in. Most go through TraceabilityRows,
// which adds the items, calibrations and schedules; the last one builds an earlier layout from SQL
// instead.
class StandardsUsedTest : public QObject {
    Q_OBJECT

private slots:
    void marking();
    void stateOnTheDay_data();
    void stateOnTheDay();
    void recordKeepsTheStateAtUse();
    void unfitNeedsAReason();
    void earlierLayoutGetsTheTables();
};

void StandardsUsedTest::marking() {
    test::TestFolder folder;
    test::TraceabilityRows rows(folder.db());
    const qint64 dmm = rows.item("DMM-7");
    // Never marked, so the size of 1 that all() gives below shows that it lists marked items and
    // not the whole register.
    rows.item("ZERO-1");
    // An unmarked item has an empty kind. QCOMPARE takes a null and an empty QString as equal, so
    // either would pass here.
    QCOMPARE(store::Standards::kindOf(folder.db(), dmm), QString());
    store::Standards::mark(folder.db(), dmm, "working");
    store::Standards::mark(folder.db(), dmm, "service");  // marked again: one row, the new kind
    QCOMPARE(folder.count("standards"), 1);
    QCOMPARE(store::Standards::kindOf(folder.db(), dmm), QString("service"));
    // A kind outside the accepted ones throws, and the row already there survives it: all() still
    // finds one standard.
    QVERIFY_THROWS_EXCEPTION(store::TraceabilityError,
                             store::Standards::mark(folder.db(), dmm, "golden"));
    QCOMPARE(store::Standards::all(folder.db()).size(), size_t(1));
    // The empty kind takes the mark away: the row goes, and is not kept with a blank kind.
    store::Standards::mark(folder.db(), dmm, "");
    QCOMPARE(folder.count("standards"), 0);
    // The file refuses a standard that is no item of the register.
    QVERIFY_THROWS_EXCEPTION(
        store::EngineError,
        folder.exec("INSERT INTO standards (itemid, kind) VALUES (999, 'working')"));
}

void StandardsUsedTest::stateOnTheDay_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("lastDate");
    QTest::addColumn<QString>("lastResult");
    QTest::addColumn<bool>("overdue");
    QTest::addColumn<bool>("needsReason");
    // Nothing is overdue, as 10 July 2000 is still ahead, yet a reason is needed because no
    // calibration precedes this day.
    QTest::newRow("before any calibration") << "1999-12-31"
                                            << ""
                                            << "" << false << true;
    QTest::newRow("calibrated, within its due date") << "2000-02-01"
                                                     << "2000-01-10"
                                                     << "pass" << false << false;
    // The due date itself still counts as in time; 11 July, in the next row, is the first overdue
    // day.
    QTest::newRow("on its due date") << "2000-07-10"
                                     << "2000-01-10"
                                     << "pass" << false << false;
    QTest::newRow("past its due date") << "2000-07-11"
                                       << "2000-01-10"
                                       << "pass" << true << true;
    // The later of the two calibrations is the one reported. The schedule still says 10 July, so
    // this day is past due as well as after a failure.
    QTest::newRow("after a failed calibration") << "2000-09-02"
                                                << "2000-09-01"
                                                << "fail" << true << true;
}

void StandardsUsedTest::stateOnTheDay() {
    QFETCH(QString, day);
    QFETCH(QString, lastDate);
    QFETCH(QString, lastResult);
    QFETCH(bool, overdue);
    QFETCH(bool, needsReason);
    test::TestFolder folder;
    test::TraceabilityRows rows(folder.db());
    const qint64 std1 = rows.standard("STD-1");
    // Both calibrations are on file for every data row, so the state has to be chosen by day: on
    // 2000-02-01 the failure of September must not show yet.
    rows.calibration("STD-1", "2000-01-10", "pass", {}, "LAB-001");
    rows.calibration("STD-1", "2000-09-01", "fail", {}, "LAB-002");
    // Later than the January calibration on purpose: if any history row counted, the 2000-02-01
    // case would report 2000-01-20 as its last date.
    rows.history("STD-1", "2000-01-20", "Clean");  // no calibration
    rows.schedule("STD-1", "Calibrate", "2000-07-10");
    const StandardState s =
        StandardState::of(folder.db(), std1, QDate::fromString(day, Qt::ISODate));
    QCOMPARE(s.item, QString("STD-1"));
    QCOMPARE(s.lastDate, lastDate);
    QCOMPARE(s.lastResult, lastResult);
    // The due date comes from the schedule and is the same for every day asked about, even one
    // before the first calibration.
    QCOMPARE(s.nextDate, QString("2000-07-10"));
    QCOMPARE(s.overdue(), overdue);
    QCOMPARE(s.needsReason(), needsReason);
    // The text saying why a standard is unfit is there exactly when a reason is needed.
    QCOMPARE(s.unfitness().isEmpty(), !needsReason);
}

void StandardsUsedTest::recordKeepsTheStateAtUse() {
    test::TestFolder folder;
    test::TraceabilityRows rows(folder.db());
    const qint64 std1 = rows.standard("STD-1");
    rows.item("PUMP-01");
    rows.calibration("STD-1", "2000-01-10", "pass", {}, "LAB-001");
    rows.schedule("STD-1", "Calibrate", "2000-07-10");
    const qint64 done = rows.history("PUMP-01", "2000-03-01");
    // The empty third field is the reason. It is accepted because STD-1 passed in January and is
    // not due until July, so it is fit on 1 March.
    StandardsUsed::record(folder.db(), done, QDate(2000, 3, 1), {{std1, "STD-1", ""}});
    // The standard is calibrated again later: what was kept with the row stays.
    rows.calibration("STD-1", "2000-07-01", "adjusted", {}, "LAB-077");
    folder.exec("UPDATE ostreltable SET nextdate = '2001-01-01'");
    // Values read live from the latest calibration and schedule would be 2000-07-01, adjusted,
    // LAB-077 and 2001-01-01; the ones expected below can only be those stored by record().
    const auto kept = StandardsUsed::ofHistory(folder.db(), done);
    QCOMPARE(kept.size(), size_t(1));
    QCOMPARE(kept[0].standard, QString("STD-1"));
    QCOMPARE(kept[0].description, QString("Item STD-1"));
    QCOMPARE(kept[0].lastDate, QString("2000-01-10"));
    QCOMPARE(kept[0].nextDate, QString("2000-07-10"));
    QCOMPARE(kept[0].lastResult, QString("pass"));
    QCOMPARE(kept[0].certNo, QString("LAB-001"));
    QCOMPARE(kept[0].reason, QString());
    // Taking the history row away takes what was kept with it.
    folder.exec("DELETE FROM historytable WHERE id = ?", {done});
    QCOMPARE(folder.count("standardsused"), 0);
}

void StandardsUsedTest::unfitNeedsAReason() {
    test::TestFolder folder;
    test::TraceabilityRows rows(folder.db());
    const qint64 std1 = rows.standard("STD-1");
    const qint64 plain = rows.item("PLAIN-1");
    rows.item("PUMP-01");
    // A pass, so that being overdue is the only thing against STD-1 on the day of use.
    rows.calibration("STD-1", "2000-01-10", "pass");
    rows.schedule("STD-1", "Calibrate", "2000-02-10");  // overdue on 1 March
    const qint64 done = rows.history("PUMP-01", "2000-03-01");
    const QDate day(2000, 3, 1);

    // A reason of blanks counts as none. The use field is the position in the list handed in, so 0
    // points at STD-1.
    auto refused = StandardsUsed::refusal(folder.db(), day, {{std1, "STD-1", "  "}});
    QCOMPARE(refused.use, 0);
    QVERIFY(refused.reasonHelps);
    QVERIFY2(refused.text.contains("STD-1") && refused.text.contains("was due on"),
             qPrintable(refused.text));
    // record() makes the check itself and does not rely on the caller having asked refusal()
    // first; the count of 0 shows that nothing was written.
    QVERIFY_THROWS_EXCEPTION(store::TraceabilityError,
                             StandardsUsed::record(folder.db(), done, day, {{std1, "STD-1", ""}}));
    QCOMPARE(folder.count("standardsused"), 0);
    // With a reason given, the overdue STD-1 passes, and the refusal moves on to position 1, the
    // item that is no standard.
    refused =
        StandardsUsed::refusal(folder.db(), day, {{std1, "STD-1", "x"}, {plain, "PLAIN-1", "y"}});
    QCOMPARE(refused.use, 1);  // no reason makes an item a standard
    QVERIFY(!refused.reasonHelps);

    // The same overdue standard is now taken, and its reason is stored without the spaces around
    // it.
    StandardsUsed::record(folder.db(), done, day, {{std1, "STD-1", " Only one in the lab "}});
    const auto kept = StandardsUsed::ofHistory(folder.db(), done);
    QCOMPARE(kept.size(), size_t(1));
    QCOMPARE(kept[0].reason, QString("Only one in the lab"));
}

// A register of layout version 3 is brought up to date with the traceability tables empty (a
// copy of it kept beside it), and its items can be marked and used at once.
void StandardsUsedTest::earlierLayoutGetsTheTables() {
    OSTREL_FILE_ONLY();
    QTemporaryDir dir;
    const QString path = dir.filePath("old.mdb");
    // One transaction holds the whole script, and user_version is set to 3 inside it, so the file
    // carries its layout number together with the tables and rows of that layout.
    QString script = "BEGIN;\n";
    for (const QString& statement : store::EarlierLayouts::statements(3))
        script += statement + ";\n";
    script +=
        "INSERT INTO itemtable (item) VALUES ('STD-1'), ('PUMP-01');\n"
        "INSERT INTO historytable (item, actionreqd, \"date\") VALUES ('PUMP-01', "
        "'Calibrate', '2000-03-01');\nPRAGMA user_version = 3;\nCOMMIT;";
    QVERIFY(test::sqliteTool(path, script).exitCode == 0);
    store::Connection db = store::RegisterOpener::open(path);
    QVERIFY(QFile::exists(store::LayoutVersion::copyPath(path, 3)));
    // Deleting does two checks at once: the statement would fail if the table were absent, and a
    // result of 0 rows shows that it was empty.
    for (const store::TableDef& t : store::traceabilityTables())
        QCOMPARE(db.execute(QString("DELETE FROM \"%1\"").arg(t.name)), 0);
    const qint64 std1 = store::Standards::itemId(db, "STD-1");
    store::Standards::mark(db, std1, "reference");
    auto rows = db.prepare("SELECT id FROM historytable");
    QVERIFY(rows->step());
    const qint64 history = rows->int64(0);
    // The old file holds no calibration of STD-1, so the use is accepted only because a reason
    // comes with it.
    StandardsUsed::record(db, history, QDate(2000, 3, 1), {{std1, "STD-1", "First use"}});
    QCOMPARE(StandardsUsed::ofHistory(db, history).size(), size_t(1));
}

QTEST_GUILESS_MAIN(StandardsUsedTest)
#include "tst_standardsused.moc"
