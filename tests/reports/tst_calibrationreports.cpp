// The calibration reports as the reports form runs them: the certificate of the calibration whose
// number the user types, and the calibrations that failed or were indeterminate between two
// dates, read from their pages as the report engine lays them out.

#include <QPushButton>
#include <QTest>

#include "reports/RegisterReportForms.h"
#include "store/calibration/CalibrationStore.h"
#include "store/schema/Schema.h"
#include "store/traceability/StandardsUsed.h"
#include "store/writing/RowWriter.h"
#include "tests/reports/RecordingViewer.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/doubles/FakeMainMenu.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/TraceabilityRows.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"

using namespace ostrel;
using store::CalibrationStore;
using store::DecisionRule;
using store::PointReading;
using store::TestPoint;
using store::Tolerance;
using test::ReportFixture;
using widgets::FormRegistry;

namespace {

// FormRegistry is one instance for the whole process, so forms and factories of an earlier test
// would still be in it. Both are dropped here before the fake main menu and the report forms are
// registered, and the menu is shown before the form it leads to. The tests build their
// RecordingViewer and ScriptedDialogs before calling this, and leave the form returned to
// cleanup() to close.
widgets::Form* openForm() {
    auto& registry = FormRegistry::instance();
    registry.closeAll();
    registry.clearFactories();
    test::registerFakeMainMenu(registry, {QStringLiteral("reportsform")});
    reports::registerReportForms(registry);
    registry.show(FormRegistry::mainMenuName());
    return registry.show(QStringLiteral("reportsform"));
}

// Builds a point in volts with an absolute tolerance. Uncertainty and coverage factor are set or
// left empty together: 0.002 comes out on the certificate as "0.002 (k=2)", while std::nullopt
// leaves the U (k) cell blank.
TestPoint point(const QString& name, double nominal, double tol, std::optional<double> u) {
    TestPoint p;
    p.name = name;
    p.nominal = nominal;
    p.unit = QStringLiteral("V");
    p.tolerance = {.kind = Tolerance::Kind::Absolute, .amount = tol};
    p.uncertainty = u;
    p.coverage = u ? std::optional<double>(2) : std::nullopt;
    return p;
}

// A history row of GAUGE-07 with readings at its date; gives its key.
qint64 calibration(ReportFixture& f, const QString& isoDate, DecisionRule::Kind rule,
                   const std::vector<PointReading>& readings, const QString& results = {}) {
    store::Connection& db = f.folder.db();
    qint64 id = 0;
    // One transaction covers the history row and its readings. The insert comes first, since
    // writeReadings files the readings under the key it gives, and the lambda writes that key to
    // the id outside it for the caller.
    db.transaction([&] {
        id = store::RowWriter::insert(db, *store::Schema::table("historytable"),
                                      {{"item", "GAUGE-07"},
                                       {"actionreqd", "Calibrate"},
                                       {"date", isoDate},
                                       {"operative", "Patel"},
                                       {"results", results}});
        CalibrationStore::writeReadings(db, id, rule, readings);
    });
    return id;
}

}  // namespace

// The tests work the form through its buttons: report18 asks for a certificate number, report19
// for the first and last date of the list. Answers are queued before the click, because click()
// runs the slot and its questions before it returns.
class CalibrationReportsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this after each test function, also when a failed check has returned from it
    // early, so an open form does not reach the next test. The test's own fixture and dialogs are
    // already destroyed by then.
    void cleanup() { FormRegistry::instance().closeAll(); }
    void certificateOfOneCalibration();
    void certificateOfADecidedPoint();
    void certificateOfAnUnknownNumber();
    void failedCalibrationsInADateWindow();
};

void CalibrationReportsTest::certificateOfOneCalibration() {
    ReportFixture f;
    f.fillRegister();
    // One point for each kind of line. With w = U the 1 V point must be within 0.01 - 0.002 =
    // 0.008 V and is 0.005 V off: pass. The 10 V point is found 0.07 V off against a tolerance of
    // 0.05 V and left 0.01 V off, inside 0.05 - 0.01 = 0.04 V: fail, then pass. The 100 V point
    // has no readings, only the mark that it was not tested.
    const qint64 id = calibration(
        f, "2024-02-20", DecisionRule::Kind::GuardBand,
        {{point("1 V DC", 1, 0.01, 0.002), 1.005, {}, {}},
         {point("10 V DC", 10, 0.05, 0.01), 10.07, 10.01, {}},
         {point("100 V DC", 100, 0.5, std::nullopt), {}, {}, PointReading::notTested()}},
        "Adjusted at 10 V");
    // Made with a standard that was overdue that day, taken with a reason; recalibrated since.
    test::TraceabilityRows rows(f.folder.db());
    const qint64 ref = rows.standard("REF-1");
    rows.calibration("REF-1", "2023-06-01", "pass", {}, "LAB-9");
    rows.schedule("REF-1", "Calibrate", "2023-12-01");
    store::StandardsUsed::record(f.folder.db(), id, QDate(2024, 2, 20),
                                 {{ref, "REF-1", "Only standard in range"}});
    // Entered after the use was recorded. The certificate must still name the calibration in force
    // on 20 February, LAB-9 of 1 June 2023, and not this one.
    rows.calibration("REF-1", "2024-03-01", "pass", {}, "LAB-10");
    test::RecordingViewer viewer;
    test::ScriptedDialogs dialogs;
    widgets::Form* form = openForm();
    dialogs.type(CalibrationStore::derivedCertificateNumber(id).toLower());  // any case
    form->findChild<QPushButton*>("report18")->click();
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(viewer.shown.size(), size_t(1));
    const QString text = viewer.shown.front()->text();
    // Each piece must be somewhere in the text; their order is not checked. The Error cell follows
    // the last reading taken: 10.01 - 10 = 0.01 for the 10 V point, not the 0.07 found. Next Due
    // is that of the item's calibration action in the register, seven days ahead.
    for (const QString& expected :
         {QStringLiteral("Calibration Certificate"),
          "Certificate No. " + CalibrationStore::derivedCertificateNumber(id),
          QStringLiteral("Item Ref: | GAUGE-07"),
          QStringLiteral("Description: | Pressure gauge"),
          QStringLiteral("Serial No.: | SN-100"),
          QStringLiteral("Location: | Laboratory"),
          "Date Done: | " + store::ShortDate::format(QDate(2024, 2, 20)),
          "Next Due: | " + ReportFixture::day(7),
          QStringLiteral("Method: | Procedure Cal"),
          QStringLiteral("Decision Rule: | Guard band w = U"),
          QStringLiteral(
              "Point | Nominal | Tolerance | As Found | As Left | Error | U (k) | Result"),
          QStringLiteral("1 V DC | 1 V | ± 0.01 V | 1.005 |  | 0.005 | 0.002 (k=2) | pass"),
          QStringLiteral(
              "10 V DC | 10 V | ± 0.05 V | 10.07 | 10.01 | 0.01 | 0.01 (k=2) | fail / pass"),
          QStringLiteral("100 V DC | 100 V | ± 0.5 V |  |  |  |  | not tested"),
          QStringLiteral("Standards Used"),
          QStringLiteral("Standard | Description | Calibrated | Next Due | Result | "
                         "Certificate No. | Reason for Use"),
          "REF-1 | Item REF-1 | " + store::ShortDate::format(QDate(2023, 6, 1)) + " | " +
              store::ShortDate::format(QDate(2023, 12, 1)) +
              " | pass | LAB-9 | Only standard in range",
          QStringLiteral("Result: Found out of tolerance, adjusted, then passed"),
          QStringLiteral("Conformity was decided by guard banding with w = U"),
          QStringLiteral("Results: | Adjusted at 10 V"),
          QStringLiteral("Calibrated By: | Patel"),
          QStringLiteral("Signature")})
        QVERIFY2(text.contains(expected), qPrintable(expected + "\n---\n" + text));
}

// 1.01 V against 1 V ± 0.01 V with U 0.002 V lies in the guard band: the certificate tells the
// point as the rule left it, the decision and who made it (the one who calibrated), and the
// result as decided.
void CalibrationReportsTest::certificateOfADecidedPoint() {
    ReportFixture f;
    f.fillRegister();
    // The error of 0.01 V is over the acceptance limit of 0.008 V but within 0.01 + 0.002 = 0.012
    // V, so the rule alone gives neither pass nor fail, and the decision set below settles it.
    PointReading decided{point("1 V DC", 1, 0.01, 0.002), 1.01, {}, {}};
    decided.decision = DecisionRule::Verdict::Out;
    const qint64 id = calibration(f, "2024-02-20", DecisionRule::Kind::GuardBand,
                                  {decided, {point("10 V DC", 10, 0.05, 0.01), 10.01, {}, {}}});
    test::RecordingViewer viewer;
    test::ScriptedDialogs dialogs;
    widgets::Form* form = openForm();
    dialogs.type(CalibrationStore::derivedCertificateNumber(id));
    form->findChild<QPushButton*>("report18")->click();
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(viewer.shown.size(), size_t(1));
    const QString text = viewer.shown.front()->text();
    for (const QString& expected :
         {QStringLiteral("1 V DC | 1 V | ± 0.01 V | 1.01 |  | 0.01 | 0.002 (k=2) | decided fail"),
          QStringLiteral("10 V DC | 10 V | ± 0.05 V | 10.01 |  | 0.01 | 0.01 (k=2) | pass"),
          QStringLiteral("1 V DC: indeterminate; decided fail by Patel"),
          QStringLiteral("Result: Calibration indeterminate under the guard band; decided fail")})
        QVERIFY2(text.contains(expected), qPrintable(expected + "\n---\n" + text));
    // The colon tells the note of a decision from the table row, which reads "10 V DC | ". At 0.01
    // V off, within 0.04 V, this point passed by the rule and gets no such note.
    QVERIFY2(!text.contains("10 V DC: "), qPrintable(text));  // decided by the rule
}

void CalibrationReportsTest::certificateOfAnUnknownNumber() {
    ReportFixture f;
    f.fillRegister();
    test::RecordingViewer viewer;
    test::ScriptedDialogs dialogs;
    widgets::Form* form = openForm();
    form->findChild<QPushButton*>("report18")->click();  // Cancel: nothing
    dialogs.type("CAL-999999");
    form->findChild<QPushButton*>("report18")->click();
    QCOMPARE(dialogs.messages(),
             QStringList{"No calibration has the certificate number CAL-999999."});
    QVERIFY(viewer.shown.empty());
}

void CalibrationReportsTest::failedCalibrationsInADateWindow() {
    ReportFixture f;
    f.fillRegister();
    // With U 0.01 V the limits for this point are 0.04 V for a pass and 0.06 V for a failure: 10.2
    // fails, 10.0 passes, and 10.05 lies between and stays indeterminate.
    const TestPoint p = point("10 V DC", 10, 0.05, 0.01);
    const auto rule = DecisionRule::Kind::GuardBand;
    calibration(f, "2023-01-10", rule, {{p, 10.2, {}, {}}});  // failed, too early
    const qint64 failed = calibration(f, "2023-06-01", rule, {{p, 10.2, {}, {}}}, "Scrapped");
    calibration(f, "2023-07-01", rule, {{p, 10.0, {}, {}}});    // passed
    // Found 0.2 V off but left at nominal: a calibration that ends in a pass is not in the list,
    // though its as-found reading failed.
    calibration(f, "2023-08-01", rule, {{p, 10.2, 10.0, {}}});  // adjusted
    const qint64 between = calibration(f, "2024-02-29", rule, {{p, 10.05, {}, {}}});
    // Left indeterminate by the rule and decided: listed, whatever was decided, as decided.
    PointReading decided{p, 10.05, {}, {}};
    decided.decision = DecisionRule::Verdict::In;
    // Entered after the calibration of February 2024 although dated before it, so the list has to
    // be sorted by date and not by the key of the row.
    const qint64 decidedPass = calibration(f, "2023-09-01", rule, {decided});
    decided.decision = DecisionRule::Verdict::Out;
    const qint64 decidedFail = calibration(f, "2023-10-01", rule, {decided});
    test::RecordingViewer viewer;
    test::ScriptedDialogs dialogs;
    widgets::Form* form = openForm();
    dialogs.type("2023-03-01");
    dialogs.type("");  // the date suggested, today, is kept: an empty answer is Cancel
    form->findChild<QPushButton*>("report19")->click();
    QVERIFY(viewer.shown.empty());  // cancelled at the second date
    QCOMPARE(dialogs.shown().size(), size_t(2));
    QCOMPARE(dialogs.shown()[0].defaultText, store::ShortDate::format(QDate(2023, 3, 1)));
    QCOMPARE(dialogs.shown()[1].defaultText, ReportFixture::day(0));

    dialogs.type(store::ShortDate::format(QDate(2023, 3, 1)));
    dialogs.type(ReportFixture::day(0));
    form->findChild<QPushButton*>("report19")->click();
    QCOMPARE(viewer.shown.size(), size_t(1));
    const QStringList lines = viewer.shown.front()->text().split('\n');
    QStringList rows;
    // Keeping the GAUGE-07 lines drops headings and page heads, so the comparison below covers the
    // complete list: 10 January 2023 is before the window, July passed and August was adjusted.
    // The rows that end in a bar and a space were entered without results.
    for (const QString& line : lines)
        if (line.contains("GAUGE-07")) rows << line;
    QCOMPARE(rows,
             (QStringList{
                 store::ShortDate::format(QDate(2023, 6, 1)) + " | GAUGE-07 | Calibrate | fail | " +
                     CalibrationStore::derivedCertificateNumber(failed) + " | Patel | Scrapped",
                 store::ShortDate::format(QDate(2023, 9, 1)) +
                     " | GAUGE-07 | Calibrate | indeterminate; decided pass | " +
                     CalibrationStore::derivedCertificateNumber(decidedPass) + " | Patel | ",
                 store::ShortDate::format(QDate(2023, 10, 1)) +
                     " | GAUGE-07 | Calibrate | indeterminate; decided fail | " +
                     CalibrationStore::derivedCertificateNumber(decidedFail) + " | Patel | ",
                 store::ShortDate::format(QDate(2024, 2, 29)) +
                     " | GAUGE-07 | Calibrate | indeterminate | " +
                     CalibrationStore::derivedCertificateNumber(between) + " | Patel | "}));
    QVERIFY(viewer.shown.front()->text().contains("Failed and Indeterminate Calibrations"));
}

QTEST_MAIN(CalibrationReportsTest)
#include "tst_calibrationreports.moc"
