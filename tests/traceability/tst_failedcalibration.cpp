// A calibration recorded on the action window that finds a standard out of tolerance: stored
// with its readings, and its impact review opened at once over what the standard calibrated.

#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "calibration/CalibrationObjectNames.h"
#include "calibration/ReadingsDialog.h"
#include "store/calibration/CalibrationStore.h"
#include "tests/actions/OstformFixture.h"
#include "tests/support/registers/TraceabilityRows.h"
#include "tests/traceability/TraceabilityFormFixture.h"
#include "traceability/RegisterTraceabilityForms.h"
#include "traceability/TraceabilityObjectNames.h"

using namespace ostrel;
using calibration::ReadingsDialog;
using test::OstformFixture;
using test::TraceabilityFormFixture;
using Review = traceability::ReviewNames;

namespace {

// Builds one point with an absolute tolerance: volts(10) is named "10 V DC" and allows an error of
// 0.1 V either way.
store::TestPoint volts(double nominal) {
    store::TestPoint p;
    p.name = QStringLiteral("%1 V DC").arg(nominal);
    p.nominal = nominal;
    p.unit = QStringLiteral("V");
    p.tolerance = {.kind = store::Tolerance::Kind::Absolute, .amount = 0.1};
    return p;
}

// Types the as-found readings of the action being done into the Readings window.
void recordAsFound(OstformFixture& f, const QStringList& asFound) {
    f.click("readingsButton");
    ReadingsDialog* dialog = nullptr;
    // findChildren also returns dialogs that are hidden but not yet deleted, so only a visible one
    // is taken. If none is found, QVERIFY leaves this helper alone and the calling test runs on.
    for (ReadingsDialog* d : f.form->findChildren<ReadingsDialog*>())
        if (d->isVisible()) dialog = d;
    QVERIFY(dialog);
    auto* table =
        dialog->findChild<QTableWidget*>(calibration::CalibrationObjectNames::ReadingsTable);
    // Reading n goes into table row n, so asFound may hold no more entries than the method has
    // points: item() gives null for a cell that isn't there.
    for (int row = 0; row < asFound.size(); ++row)
        table->item(row, ReadingsDialog::AsFound)->setText(asFound[row]);
    dialog->accept();
    // Deferred deletions wait for the event loop; sending them here carries out any that closing
    // the dialog has queued before the test goes on clicking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class FailedCalibrationTest : public QObject {
    Q_OBJECT

private slots:
    void failedStandardOpensItsReview_data();
    void failedStandardOpensItsReview();
};

void FailedCalibrationTest::failedStandardOpensItsReview_data() {
    QTest::addColumn<QString>("asFound");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("reviewed");
    // 10.5 is 0.5 V off at the 10 V point, where 0.1 V is allowed.
    QTest::newRow("out of tolerance") << "10.5"
                                      << "fail" << true;
    // 10.05 is only 0.05 V off, so the calibration passes and no review may appear.
    QTest::newRow("in tolerance") << "10.05"
                                  << "pass" << false;
}

void FailedCalibrationTest::failedStandardOpensItsReview() {
    QFETCH(QString, asFound);
    QFETCH(QString, result);
    QFETCH(bool, reviewed);
    OstformFixture f;
    test::TraceabilityRows rows(f.folder.db());
    traceability::registerTraceabilityForms(widgets::FormRegistry::instance());
    f.addReferenceLists();
    // STD-1 passed on 10 January and then calibrated PUMP-01; its next calibration is due.
    const qint64 std1 = rows.standard("STD-1");
    rows.item("PUMP-01");
    rows.calibration("STD-1", "2000-01-10", "pass");
    // std1 names STD-1 as the standard used. The date lies between STD-1's last pass and the
    // calibration done below, which is what puts PUMP-01 in the review.
    rows.calibration("PUMP-01", "2000-02-01", "pass", {std1});
    f.addAction("STD-1", "Calibrate", "Monthly", "Smith", "2000-01-10", "2000-03-10");
    // The id is dereferenced unchecked, so "Bench test" has to be in the register by now.
    const auto method = store::CalibrationStore::methodId(f.folder.db(), "Bench test");
    store::CalibrationStore::setMethodPoints(f.folder.db(), *method, {volts(10)},
                                             store::DecisionRule::Kind::Simple);
    f.open();

    f.click("addhis");
    recordAsFound(f, {asFound});
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    f.click("updatec");
    QCOMPARE(f.dialogs.messages(), QStringList{"History File Updated"});
    // The date singles out the new history row, since STD-1 already has one from 2000-01-10.
    const QVariant done =
        f.folder.scalar("SELECT id FROM historytable WHERE item = 'STD-1' AND date = '2000-03-10'");
    QCOMPARE(f.folder.scalar("SELECT result FROM calresults WHERE historyid = ?", {done}),
             QVariant(result));
    QCOMPARE(f.folder.count("reviews"), reviewed ? 1 : 0);
    QWidget* dialog = TraceabilityFormFixture::shown(Review::Dialog);
    QCOMPARE(dialog != nullptr, reviewed);
    // In the passing case dialog is null, so nothing below may run.
    if (!reviewed) return;
    QCOMPARE(f.folder.scalar("SELECT historyid || ' ' || status FROM reviews").toString(),
             done.toString() + " open");
    // The calibration STD-1 made since its last pass is listed for evaluation.
    QStringList items;
    // Columns are joined with '|', and the first is the item.
    for (const QString& row :
         TraceabilityFormFixture::rowsOf(dialog->findChild<QTreeWidget*>(Review::Affected)))
        items << row.section('|', 0, 0);
    QVERIFY2(items.contains("PUMP-01"), qPrintable(items.join(", ")));
    // The in-tolerance row runs next and expects no such dialog on screen.
    dialog->close();
}

QTEST_MAIN(FailedCalibrationTest)
#include "tst_failedcalibration.moc"
