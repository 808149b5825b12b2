/*
 * Writes calibration points, decision rules and readings through CalibrationStore, then checks
 * them through the store's own plan() and recorded(), through plain SQL, and through the sqlite3
 * tool after a backup or repair. Points belong to a method, as a template, or to an action that
 * has its own; readings belong to a history row. That row is inserted first, because
 * writeReadings() needs its id, and the readings are written inside a transaction so that a
 * refusal leaves nothing behind. Each test works in a TestFolder of its own.
 */
#include <QtTest>
#include <limits>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/calibration/CalibrationStore.h"
#include "store/engine/Connection.h"
#include "store/repair/RegisterBackup.h"
#include "store/repair/Repair.h"
#include "store/schema/Schema.h"
#include "store/writing/RowWriter.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::CalibrationStore;
using store::Connection;
using store::DecisionRule;
using store::PointReading;
using store::TestPoint;
using store::Tolerance;

// Lets a data column hold a list of readings. The macro specialises a template at global scope, so
// it cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(std::vector<PointReading>)

namespace {

// Builds a point in volts. Leaving out u or k leaves the field without a value, which is not the
// same as 0.
TestPoint point(const QString& name, double nominal, Tolerance tolerance,
                std::optional<double> u = std::nullopt, std::optional<double> k = std::nullopt) {
    TestPoint p;
    p.name = name;
    p.nominal = nominal;
    p.unit = QStringLiteral("V");
    p.tolerance = tolerance;
    p.uncertainty = u;
    p.coverage = k;
    return p;
}

// Points of every kind of tolerance, with numbers that a decimal text would lose digits of.
std::vector<TestPoint> points() {
    using K = Tolerance::Kind;
    // Other tests pick these by position and rely on their tolerances: the first allows 1e-7
    // either way, the second runs from -5.2 to -4.9 and is not centred on its nominal, and the
    // last allows 0.5 % of 200, that is 1 V. A change of order or numbers changes the verdicts
    // expected there.
    return {point("1/3 V", 1.0 / 3.0, {.kind = K::Absolute, .amount = 1e-7}, 2.5e-8, 2),
            point("-5 V", -5, {.kind = K::Limits, .lower = -5.2, .upper = -4.9}),
            point("0 V", 0, {.kind = K::PercentOfReading, .amount = 0.1}, 1e-300),
            point("50 V", 50, {.kind = K::PercentOfSpan, .amount = 0.5, .span = 200})};
}

// Returns the new row's id, which callers pass on as the method, action or history id. The table
// must be one that Schema knows, as the result of the lookup is dereferenced.
qint64 addRow(Connection& db, const char* table, const store::RowWriter::Values& values) {
    return store::RowWriter::insert(db, *store::Schema::table(QString::fromLatin1(table)), values);
}

void comparePoints(const std::vector<TestPoint>& found, const std::vector<TestPoint>& expected) {
    // A failed QCOMPARE returns from this function, so lists of different length never reach the
    // loop, which indexes both. It returns only from here, though: the calling test goes on.
    QCOMPARE(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
        QCOMPARE(found[i].name, expected[i].name);
        QCOMPARE(found[i].nominal, expected[i].nominal);  // every bit
        QCOMPARE(found[i].tolerance.kind, expected[i].tolerance.kind);
        // Compares the width that the tolerance allows at the nominal, whatever its kind: 0.5 % of
        // a span of 200 gives 1.
        QCOMPARE(found[i].tolerance.halfWidth(found[i].nominal),
                 expected[i].tolerance.halfWidth(expected[i].nominal));
        QCOMPARE(found[i].uncertainty, expected[i].uncertainty);
        QCOMPARE(found[i].coverage, expected[i].coverage);
    }
}

}  // namespace

class CalibrationStoreTest : public QObject {
    Q_OBJECT

private slots:
    void pointsAndTemplatesKeepEveryDigit();
    void readingsAreStoredWithTheirHistoryRow();
    void aDecisionIsKeptBesideTheRulesVerdict();
    void refusedReadingsStoreNothing_data();
    void refusedReadingsStoreNothing();
    void theFileKeepsReadingsToTheirRows();
    void repairAndBackupKeepTheReadings();
};

void CalibrationStoreTest::pointsAndTemplatesKeepEveryDigit() {
    test::TestFolder folder;
    Connection& db = folder.db();
    const qint64 method = addRow(db, "methods", {{"method", "DC Volts"}});
    // The action spells the method differently from the methods table, so the plan below is found
    // only if case is ignored.
    const qint64 action = addRow(db, "ostreltable", {{"item", "DVM 1"}, {"method", "dc volts"}});
    CalibrationStore::setMethodPoints(db, method, points(), DecisionRule::Kind::GuardBand);
    QCOMPARE(CalibrationStore::methodRule(db, method), DecisionRule::Kind::GuardBand);
    comparePoints(CalibrationStore::methodPoints(db, method), points());

    // An action without points of its own starts from its method's (found without regard to
    // case); its own, once it has them, are its own.
    CalibrationStore::Plan plan = CalibrationStore::plan(db, action, "dc volts");
    QVERIFY(plan.fromMethod);
    QCOMPARE(plan.rule, DecisionRule::Kind::GuardBand);
    comparePoints(plan.points, points());
    // The action's own list has one point fewer and a changed name, so it cannot be mistaken for
    // the template in the comparisons below.
    std::vector<TestPoint> own = points();
    own.erase(own.begin());
    own.front().name = "-5 V for this item";
    CalibrationStore::setActionPoints(db, action, own);
    // The method is still named, and still has points, but the action's own list wins.
    plan = CalibrationStore::plan(db, action, "DC VOLTS");
    QVERIFY(!plan.fromMethod);
    comparePoints(plan.points, own);
    comparePoints(CalibrationStore::methodPoints(db, method), points());  // the template stays

    // Back to simple acceptance: no rule row is kept.
    CalibrationStore::setMethodPoints(db, method, {}, DecisionRule::Kind::Simple);
    QCOMPARE(folder.count("methodrules"), 0);
    QCOMPARE(folder.count("methodpoints"), 0);
    QCOMPARE(CalibrationStore::plan(db, action, "none such").rule, DecisionRule::Kind::Simple);
}

void CalibrationStoreTest::readingsAreStoredWithTheirHistoryRow() {
    test::TestFolder folder;
    Connection& db = folder.db();
    const std::vector<TestPoint> p = points();
    // Only the first point is out as found: its error of 2e-7 is twice the 1e-7 allowed, and as
    // left it is exact. -4.95 lies within its limits, 50.5 is 0.5 off where 1 is allowed, and the
    // third gives a reason in place of a reading. One point out and then brought in makes the
    // whole result "adjusted".
    const std::vector<PointReading> readings = {{p[0], 1.0 / 3.0 + 2e-7, 1.0 / 3.0, {}},
                                                {p[1], -4.95, {}, {}},
                                                {p[2], {}, {}, PointReading::notTested()},
                                                {p[3], 50.5, {}, {}}};
    // Declared outside the transaction because the checks after it need the id.
    qint64 history = 0;
    db.transaction([&] {
        history = addRow(db, "historytable", {{"item", "DVM 1"}, {"results", "x"}});
        CalibrationStore::writeReadings(db, history, DecisionRule::Kind::Simple, readings);
    });
    QCOMPARE(folder.scalar("select result from calresults where historyid = ?", {history}),
             QVariant("adjusted"));
    QCOMPARE(folder.scalar("select rule from calresults where historyid = ?", {history}),
             QVariant("simple"));
    // The point that was not tested has a row too, so its reason is kept.
    QCOMPARE(folder.scalar("select count(*) from readings where historyid = ?", {history}).toInt(),
             4);
    // Numbers in seq start at 1 and follow the order of the list. No history id is needed yet, as
    // this is the only calibration in the file.
    QCOMPARE(folder.scalar("select foundresult || '/' || leftresult from readings where seq = 1"),
             QVariant("fail/pass"));
    const auto recorded = CalibrationStore::recorded(db, history);
    QVERIFY(recorded);
    // No certificate number was given to writeReadings(), so the one recorded is derived from the
    // history id.
    QCOMPARE(recorded->certificateNumber, CalibrationStore::derivedCertificateNumber(history));
    QCOMPARE(recorded->result, store::CalibrationResult::Kind::Adjusted);
    QCOMPARE(recorded->readings.size(), readings.size());
    for (size_t i = 0; i < readings.size(); ++i) {
        QCOMPARE(recorded->readings[i].asFound, readings[i].asFound);
        QCOMPARE(recorded->readings[i].asLeft, readings[i].asLeft);
        QCOMPARE(recorded->readings[i].reason, readings[i].reason);
    }
    // A history row without a calibration gives no value, not an empty record.
    QVERIFY(!CalibrationStore::recorded(db, history + 1));

    // A typed certificate number is kept as typed.
    db.transaction([&] {
        const qint64 again = addRow(db, "historytable", {{"item", "DVM 1"}});
        // The number is given with a space at either end and recorded without them.
        CalibrationStore::writeReadings(db, again, DecisionRule::Kind::GuardBand,
                                        {{p[0], 1.0 / 3.0, {}, {}}}, " LAB-7/2027 ");
        // Reads back inside the open transaction. A failure here returns from the lambda only, not
        // from the test.
        QCOMPARE(CalibrationStore::recorded(db, again)->certificateNumber,
                 QStringLiteral("LAB-7/2027"));
    });
}

// A user's decision on an indeterminate point is stored in that reading's verdict field; the
// rule's verdict is worked out again from the numbers, so a decision the numbers no longer leave
// open (another program changed the reading) is not taken as one.
void CalibrationStoreTest::aDecisionIsKeptBesideTheRulesVerdict() {
    using K = store::CalibrationResult::Kind;
    test::TestFolder folder;
    Connection& db = folder.db();
    // Under the guard band rule an error up to 0.1 - 0.02 = 0.08 is in, one beyond 0.12 is out,
    // and what lies between is indeterminate and open to a decision.
    const TestPoint p = point("10 V", 10, {.kind = Tolerance::Kind::Absolute, .amount = 0.1}, 0.02);
    // As found the error is 0.3, out with nothing to decide; as left it is 0.1, in the band, so
    // the decision applies to the as-left reading.
    PointReading adjusted{p, 10.3, 10.1, {}};  // out as found, in the band as left
    adjusted.decision = DecisionRule::Verdict::In;
    // The error is 0.1 again, but there is no as-left reading, so the decision applies to the
    // as-found one.
    PointReading found{p, 9.9, {}, {}};  // in the band as found
    found.decision = DecisionRule::Verdict::Out;
    qint64 history = 0;
    db.transaction([&] {
        history = addRow(db, "historytable", {{"item", "DVM 1"}});
        CalibrationStore::writeReadings(db, history, DecisionRule::Kind::GuardBand,
                                        {adjusted, found});
    });
    // The prefix "decided" tells a user's verdict from the rule's. In SQL, joining with NULL gives
    // NULL, so "decided fail/" also shows that the verdict of a missing as-left reading is an
    // empty text.
    for (const auto& [seq, verdicts] :
         {std::pair{1, "fail/decided pass"}, std::pair{2, "decided fail/"}})
        QCOMPARE(folder.scalar(
                     "select foundresult || '/' || leftresult from readings where seq = ?", {seq}),
                 QVariant(verdicts));
    // The stored result follows the decisions: the second point was decided out and never
    // adjusted, so the calibration fails.
    QCOMPARE(folder.scalar("select result from calresults"), QVariant("fail"));
    auto recorded = CalibrationStore::recorded(db, history);
    QVERIFY(recorded);
    // By the numbers alone both points end in the band. This verdict is kept apart from the
    // decided one, so a reader can see that a person settled it.
    QCOMPARE(recorded->byRule, K::Indeterminate);
    QCOMPARE(recorded->result, K::Fail);
    QCOMPARE(recorded->readings[0].decision, std::optional(DecisionRule::Verdict::In));
    QCOMPARE(recorded->readings[1].decision, std::optional(DecisionRule::Verdict::Out));

    // Changes only the number; the verdict field still says "decided fail". The error is now 0.05,
    // within the 0.08 that passes, so the rule alone gives In and the old decision is dropped.
    folder.exec("update readings set asfound = 9.95 where seq = 2");  // in tolerance now
    recorded = CalibrationStore::recorded(db, history);
    QCOMPARE(recorded->readings[1].decision, std::nullopt);
    QCOMPARE(recorded->readings[1].decidedVerdict(recorded->rule),
             std::optional(DecisionRule::Verdict::In));
    // The first reading was not touched and is still in the band as left, so its decision stands.
    QCOMPARE(recorded->readings[0].decision, std::optional(DecisionRule::Verdict::In));
}

void CalibrationStoreTest::refusedReadingsStoreNothing_data() {
    QTest::addColumn<std::vector<PointReading>>("readings");
    QTest::addColumn<int>("number");
    const TestPoint p = points()[0];
    TestPoint longUnit = p;
    longUnit.unit = QString(16, 'V');
    QTest::newRow("NaN")
        << std::vector<PointReading>{{p, std::numeric_limits<double>::quiet_NaN(), {}, {}}}
        << store::errors::InvalidNumber;
    // The first point is fine and the second has neither a reading nor a reason: one bad point
    // refuses the whole list.
    QTest::newRow("no reason") << std::vector<PointReading>{{p, 1.0, {}, {}}, {p, {}, {}, {}}}
                               << store::errors::InvalidNumber;
    // Each point is valid by itself, since it gives a reason, but nothing was measured and there
    // is no result to store. That is why the error number differs from the other rows.
    QTest::newRow("no reading at all")
        << std::vector<PointReading>{{p, {}, {}, PointReading::notApplicable()}}
        << store::errors::FieldRequired;
    QTest::newRow("unit too long")
        << std::vector<PointReading>{{longUnit, 1.0, {}, {}}} << store::errors::InvalidNumber;
}

void CalibrationStoreTest::refusedReadingsStoreNothing() {
    QFETCH(std::vector<PointReading>, readings);
    QFETCH(int, number);
    test::TestFolder folder;
    Connection& db = folder.db();
    try {
        db.transaction([&] {
            // The history row goes in before the readings are refused, so the empty tables at the
            // end show that the exception undid this insert as well.
            const qint64 history = addRow(db, "historytable", {{"item", "DVM 1"}});
            CalibrationStore::writeReadings(db, history, DecisionRule::Kind::Simple, readings);
        });
        // Reached only if nothing was thrown.
        QFAIL("stored");
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number(), number);
    }
    for (const char* table : {"historytable", "readings", "calresults"})
        QCOMPARE(folder.count(table), 0);
}

// The file's own rules: a reading of no history row is refused, a history row takes its
// readings and result with it, and a reading's number is a number.
void CalibrationStoreTest::theFileKeepsReadingsToTheirRows() {
    test::TestFolder folder;
    Connection& db = folder.db();
    const qint64 history = addRow(db, "historytable", {{"item", "DVM 1"}});
    db.transaction([&] {
        CalibrationStore::writeReadings(db, history, DecisionRule::Kind::Simple,
                                        {{points()[0], 0.3, {}, {}}});
    });
    QVERIFY_THROWS_EXCEPTION(
        store::EngineError,
        folder.exec("insert into calresults (historyid, result) values (?, 'pass')",
                    {history + 100}));
    // This history row exists, but writeReadings() has already given it a result, and a second one
    // is refused.
    QVERIFY_THROWS_EXCEPTION(
        store::EngineError,
        folder.exec("insert into calresults (historyid, result) values (?, 'pass')", {history}));
    QVERIFY_THROWS_EXCEPTION(
        store::EngineError,
        folder.exec("update readings set asfound = 'ten' where historyid = ?", {history}));
    folder.exec("delete from historytable where id = ?", {history});
    QCOMPARE(folder.count("readings"), 0);
    QCOMPARE(folder.count("calresults"), 0);
}

// Backup copies the calibration tables; Repair rebuilds them row for row, and salvages a file
// that another program gave a reading of no history row by leaving that reading out.
void CalibrationStoreTest::repairAndBackupKeepTheReadings() {
    OSTREL_FILE_ONLY();
    test::TestFolder folder;
    const QString path = folder.databasePath();
    qint64 history = 0;
    {
        // The block ends the use of this reference before closeDb() is called below.
        Connection& db = folder.db();
        const qint64 action = addRow(db, "ostreltable", {{"item", "DVM 1"}});
        CalibrationStore::setActionPoints(db, action, points());
        db.transaction([&] {
            history = addRow(db, "historytable", {{"item", "DVM 1"}});
            CalibrationStore::writeReadings(
                db, history, DecisionRule::Kind::GuardBand,
                {{points()[0], 1.0 / 3.0, {}, {}}, {points()[1], -5.0, {}, {}}});
        });
    }
    // Reads through the sqlite3 tool, not the store, and in id order, so that two files with the
    // same rows give the same text.
    const auto table = [](const QString& file, const QString& name) {
        return test::sqliteTool(file, "select * from " + name + " order by id").out;
    };
    // Taken before backup and repair, as the text that both repairs below are measured against.
    const QString readings = table(path, "readings");
    const QString copy = folder.path() + "/copy.mdb";
    // Backup and repair work on the file by its path, so the test gives up its own connection
    // first.
    folder.closeDb();
    store::RegisterBackup::write(path, copy);
    for (const char* t : {"testpoints", "readings", "calresults"})
        QCOMPARE(table(copy, t), table(path, t));

    // An empty list means that Repair found nothing to report; the rows must still come out
    // unchanged, ids included.
    QVERIFY(store::Repair::run(path).empty());
    QCOMPARE(table(path, "readings"), readings);
    QCOMPARE(CalibrationStore::recorded(folder.db(), history)->readings[0].asFound, 1.0 / 3.0);
    // The check above opened the file again through folder.db(), so it is closed once more before
    // the tool writes to it and Repair runs.
    folder.closeDb();

    // Another program writes a reading of no history row (its sqlite3 keeps no foreign keys).
    QCOMPARE(test::sqliteTool(path,
                              "insert into readings (historyid, seq, point, nominal) "
                              "values (999, 1, 'stray', 1)")
                 .exitCode,
             0);
    const auto errors = store::Repair::run(path);
    QCOMPARE(errors.size(), size_t(1));
    QVERIFY2(errors.front().description.contains("readings"),
             qPrintable(errors.front().description));
    // Only the stray row is gone. The good readings are the same text as before the first repair.
    QCOMPARE(table(path, "readings"), readings);
    QCOMPARE(folder.count("calresults"), 1);
}

QTEST_APPLESS_MAIN(CalibrationStoreTest)
#include "tst_calibrationstore.moc"
