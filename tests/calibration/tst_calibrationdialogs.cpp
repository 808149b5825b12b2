/*
 * Drives the dialog that defines test points and the one that judges readings against them, with
 * German as the default locale so that numbers are typed and shown with a decimal comma. Small
 * helpers write into table cells and combo boxes as a user would; the dialogs react at once with
 * ratios and results, and accept() then either keeps what was typed or reports a message and stays
 * open. What was kept is read back through points(), rule() or readings(). Message boxes and file
 * names go through scripted doubles, set up before the step that needs them.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "calibration/CalibrationObjectNames.h"
#include "calibration/ReadingsDialog.h"
#include "calibration/TestPointsDialog.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/doubles/ScriptedFileDialogs.h"

using namespace ostrel;
using calibration::ReadingsDialog;
using calibration::TestPointsDialog;
using N = calibration::CalibrationObjectNames;
using store::DecisionRule;
using store::PointReading;
using store::TestPoint;
using store::Tolerance;

namespace {

const QLocale German(QLocale::German, QLocale::Germany);

QTableWidget* table(QWidget& dialog, const char* name) {
    auto* t = dialog.findChild<QTableWidget*>(name);
    if (!t) qFatal("no table %s", name);
    return t;
}

// Types a cell's text as an edit committed into it does.
void type(QTableWidget* t, int row, int column, const QString& text) {
    // Changing an item emits the table's change signal within the call, so ratios and results are
    // up to date for the next line of a test. The cell must already have an item.
    t->item(row, column)->setText(text);
}

// The text must match an entry exactly: findText gives -1 for an unknown one, and that index
// leaves the box with nothing selected.
void choose(QTableWidget* t, int row, int column, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(t->cellWidget(row, column));
    combo->setCurrentIndex(combo->findText(text));
}

// A point of nominal ± tol volts. With the default u, volts(10, 0.05) accepts 9.95 to 10.05 and
// has the ratio 0.05 / 0.01, shown as 5,0 : 1.
TestPoint volts(double nominal, double tol, std::optional<double> u = 0.01) {
    TestPoint p;
    p.name = QStringLiteral("%1 V DC").arg(nominal);
    p.nominal = nominal;
    p.unit = QStringLiteral("V");
    p.tolerance = {.kind = Tolerance::Kind::Absolute, .amount = tol};
    p.uncertainty = u;
    p.coverage = 2;
    return p;
}

QString resultShown(QWidget& dialog) {
    return dialog.findChild<QLabel*>(N::Result)->text();
}

}  // namespace

class CalibrationDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(German); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void definesPointsInTheLocale();
    void refusesPointsThatCannotBeUsed_data();
    void refusesPointsThatCannotBeUsed();
    void showsAndChangesAMethodsRule();
    void judgesReadingsAsTyped_data();
    void judgesReadingsAsTyped();
    void refusesReadingsWithoutAReason();
    void exportsTheReadingsAsCsv();
};

void CalibrationDialogsTest::definesPointsInTheLocale() {
    TestPointsDialog dialog("Test Points", {}, std::nullopt, nullptr);
    dialog.show();
    QVERIFY(!dialog.findChild<QComboBox*>(N::Rule));  // a scheduled action's points: no rule
    QTest::mouseClick(dialog.findChild<QPushButton*>(N::AddPointButton), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>(N::AddPointButton), Qt::LeftButton);
    QTableWidget* t = table(dialog, N::PointsTable);
    QCOMPARE(t->rowCount(), 2);
    using C = TestPointsDialog::Column;
    type(t, 0, C::Name, "10 V DC");
    type(t, 0, C::Nominal, "10");
    type(t, 0, C::Unit, "V");
    type(t, 0, C::Amount, "0,05");
    type(t, 0, C::U, "0,0125");
    type(t, 0, C::K, "2");
    // 0.05 / 0.0125 is 4: the ratio takes U as typed and does not divide it by k.
    QCOMPARE(t->item(0, C::Ratio)->text(), QStringLiteral("4,0 : 1"));
    QVERIFY(!(t->item(0, C::Lower)->flags() & Qt::ItemIsEditable));
    // A new row starts with an absolute tolerance. Changing its kind swaps which cells can be
    // edited: the limits open for typing and the amount is locked.
    choose(t, 1, C::Kind, "Lower / upper limits");
    QVERIFY(t->item(1, C::Lower)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(t->item(1, C::Amount)->flags() & Qt::ItemIsEditable));
    type(t, 1, C::Name, "-5 V DC");
    type(t, 1, C::Nominal, "-5");
    type(t, 1, C::Lower, "-5,2");
    // These limits lie 0.2 below and 0.1 above the nominal, which no single ± amount could
    // express.
    type(t, 1, C::Upper, "-4,9");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const std::vector<TestPoint> points = dialog.points();
    QCOMPARE(points.size(), size_t(2));
    QCOMPARE(points[0].tolerance.amount, 0.05);
    QCOMPARE(points[0].uncertainty.value(), 0.0125);
    QCOMPARE(points[1].tolerance.kind, Tolerance::Kind::Limits);
    QCOMPARE(points[1].tolerance.lower, -5.2);
    QVERIFY(!points[1].uncertainty);

    // Shown again, every digit comes back.
    TestPoint fine = volts(1.0 / 3.0, 1e-7);
    TestPointsDialog again("Test Points", {fine}, std::nullopt, nullptr);
    again.accept();
    // A nominal cut to 0,333333 in its cell and read back from there would be a different double,
    // and this exact comparison would fail.
    QCOMPARE(again.points().front().nominal, 1.0 / 3.0);
    QCOMPARE(table(again, N::PointsTable)->item(0, C::Amount)->text(), QStringLiteral("1E-07"));
}

void CalibrationDialogsTest::refusesPointsThatCannotBeUsed_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    using C = TestPointsDialog::Column;
    QTest::newRow("NaN") << int(C::Nominal) << "nan"
                         << "NaN and infinity";
    QTest::newRow("infinite U") << int(C::U) << "inf"
                                << "NaN and infinity";
    QTest::newRow("no nominal") << int(C::Nominal) << ""
                                << "Row 1, Nominal: a number is needed.";
    // In German the point groups thousands, so 0.05 is badly grouped and is refused rather than
    // quietly read as 5.
    QTest::newRow("a point for a comma") << int(C::Amount) << "0.05"
                                         << "is not a number";
    QTest::newRow("negative tolerance") << int(C::Amount) << "-1"
                                        << "may not be negative";
    QTest::newRow("no name") << int(C::Name) << " "
                             << "needs a name";
    QTest::newRow("k of 0") << int(C::K) << "0"
                            << "coverage factor";
}

void CalibrationDialogsTest::refusesPointsThatCannotBeUsed() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    test::ScriptedDialogs dialogs;
    TestPointsDialog dialog("Test Points", {volts(10, 0.05)}, std::nullopt, nullptr);
    dialog.show();
    type(table(dialog, N::PointsTable), 0, column, typed);
    dialog.accept();
    QVERIFY(dialog.isVisible());  // stays open for mending
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY2(dialogs.messages().front().contains(message), qPrintable(dialogs.messages().front()));
    // A refused accept() hands nothing out, not even the point the dialog was opened with.
    QVERIFY(dialog.points().empty());
}

void CalibrationDialogsTest::showsAndChangesAMethodsRule() {
    TestPointsDialog dialog("Method", {volts(10, 0.05)}, DecisionRule::Kind::GuardBand, nullptr);
    auto* rule = dialog.findChild<QComboBox*>(N::Rule);
    QCOMPARE(rule->currentText(), QStringLiteral("Guard band w = U"));
    rule->setCurrentIndex(rule->findText("Simple acceptance"));
    dialog.accept();
    QCOMPARE(dialog.rule(), DecisionRule::Kind::Simple);
}

void CalibrationDialogsTest::judgesReadingsAsTyped_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("foundResult");
    QTest::addColumn<QString>("result");
    const int S = int(DecisionRule::Kind::Simple), G = int(DecisionRule::Kind::GuardBand);
    // A reading exactly on the limit passes. In doubles 10.05 - 10 comes out slightly above 0.05,
    // so a bare comparison of that difference would give OUT.
    QTest::newRow("pass") << S << "10,05"
                          << ""
                          << "In tolerance"
                          << "Calibration passed";
    QTest::newRow("fail") << S << "10,06"
                          << ""
                          << "OUT"
                          << "Calibration failed: out of tolerance";
    // Found 0.06 off and left 0.01 off: the as-left reading decides the outcome, while the
    // as-found result stays OUT.
    QTest::newRow("adjusted") << S << "10,06"
                              << "10,01"
                              << "OUT"
                              << "Found out of tolerance, adjusted, then passed";
    // With the guard band w = U = 0.01 the acceptance limit shrinks from 0.05 to 0.04. An error of
    // 0.045 lies between the two, so it is neither passed nor failed; simple acceptance would pass
    // it.
    QTest::newRow("indeterminate") << G << "10,045"
                                   << ""
                                   << "Indeterminate"
                                   << "Calibration indeterminate under the guard band";
    // Text that is no number gets a question mark and leaves the result as if nothing had been
    // typed.
    QTest::newRow("not a number") << S << "zehn"
                                  << ""
                                  << "?"
                                  << "no readings";
}

void CalibrationDialogsTest::judgesReadingsAsTyped() {
    QFETCH(int, rule);
    QFETCH(QString, found);
    QFETCH(QString, left);
    QFETCH(QString, foundResult);
    QFETCH(QString, result);
    ReadingsDialog dialog("Readings", DecisionRule::Kind(rule), {{volts(10, 0.05), {}, {}, {}}},
                          true, nullptr);
    dialog.show();
    QCOMPARE(resultShown(dialog), QStringLiteral("Result: no readings"));
    QTableWidget* t = table(dialog, N::ReadingsTable);
    using C = ReadingsDialog::Column;
    QCOMPARE(t->item(0, C::Tolerance)->text(), QStringLiteral("± 0,05 V"));
    QCOMPARE(t->item(0, C::Ratio)->text(), QStringLiteral("5,0 : 1"));
    type(t, 0, C::AsFound, found);
    type(t, 0, C::AsLeft, left);
    QCOMPARE(t->item(0, C::FoundResult)->text(), foundResult);
    QCOMPARE(resultShown(dialog), "Result: " + result);
    // Cutting two characters from 10,045 leaves ,045, so the expected error is 0,045, with three
    // decimals like the reading. This works because the numeric readings in the data start with 10
    // and lie above the nominal.
    if (foundResult != "?")  // the error to the reading's decimals
        QCOMPARE(t->item(0, C::FoundError)->text(), "0" + found.mid(2));
}

void CalibrationDialogsTest::refusesReadingsWithoutAReason() {
    test::ScriptedDialogs dialogs;
    ReadingsDialog dialog("Readings", DecisionRule::Kind::Simple,
                          {{volts(1, 0.01), {}, {}, {}}, {volts(10, 0.05), {}, {}, {}}}, true,
                          nullptr);
    dialog.show();
    QTableWidget* t = table(dialog, N::ReadingsTable);
    using C = ReadingsDialog::Column;
    dialog.accept();  // nothing typed: no readings, as without the dialog
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.readings().empty());
    // Accepting closed the dialog, so it is shown again; without this the isVisible() check after
    // the refusal would fail.
    dialog.show();
    // One reading is enough to make the set count as begun, and from then on a point without one
    // needs a reason.
    type(t, 0, C::AsFound, "1,001");
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialogs.messages(),
             QStringList{"Point '10 V DC' has no reading: give one, or say why (not applicable, "
                         "not tested)."});
    choose(t, 1, C::Reason, PointReading::notTested());
    dialog.accept();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.readings().size(), size_t(2));
    QCOMPARE(dialog.readings()[0].asFound.value(), 1.001);
    QCOMPARE(dialog.readings()[1].reason, PointReading::notTested());
}

void CalibrationDialogsTest::exportsTheReadingsAsCsv() {
    QTemporaryDir dir;
    test::ScriptedFileDialogs files;
    files.answer(dir.filePath("r.csv"));
    // The dialog opens with readings already given, and `false` keeps them from being edited;
    // exporting still works.
    ReadingsDialog dialog("Readings", DecisionRule::Kind::Simple,
                          {{volts(10, 0.05), 10.06, 10.01, {}}}, false, nullptr);
    QVERIFY(!(table(dialog, N::ReadingsTable)->item(0, ReadingsDialog::AsFound)->flags() &
              Qt::ItemIsEditable));
    QTest::mouseClick(dialog.findChild<QPushButton*>(N::ExportButton), Qt::LeftButton);
    QFile csv(dir.filePath("r.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QVERIFY(lines[0].startsWith("Point,Nominal,Unit,Tolerance,U,TUR,As Found,Error"));
    // A German decimal comma would split a field, so values such as 0,06 stand in quotes while 10
    // and OUT do not. trimmed() drops a carriage return left before the newline but keeps the two
    // commas at the end, which mark empty last fields.
    QCOMPARE(QString::fromUtf8(lines[1].trimmed()),
             QStringLiteral("10 V DC,10,V,\"± 0,05 V\",\"0,01\",\"5,0 : 1\",\"10,06\",\"0,06\",OUT,"
                            "\"10,01\",\"0,01\",In tolerance,,"));
}

QTEST_MAIN(CalibrationDialogsTest)
#include "tst_calibrationdialogs.moc"
