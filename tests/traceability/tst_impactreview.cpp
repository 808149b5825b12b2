// The impact review a failed calibration opens: stored with the calibration, listed in the
// traceability window over three levels of standards, evaluated and closed there; and the same
// list asked for any standard ("where was this standard used?"), printed.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "actions/DoneActionStore.h"
#include "reports/RegisterReportForms.h"
#include "store/base/ShortDate.h"
#include "store/calibration/PointReading.h"
#include "tests/traceability/TraceabilityFormFixture.h"
#include "traceability/TraceabilityObjectNames.h"
#include "widgets/form/Form.h"

using namespace ostrel;
using test::TraceabilityFormFixture;
using Form = traceability::TraceabilityFormNames;
using Review = traceability::ReviewNames;

namespace {

// REF-1 calibrates WS-1, which calibrates WS-2, which calibrates DUT-A; then REF-1's own
// calibration on 1 June finds it out of tolerance.
struct Chain {
    // Each calibration names the id of the standard one step above it, so the ids are fetched
    // first. The dates rise along the chain and all fall after REF-1's pass on 1 January and
    // before 1 June, which puts all three later calibrations in the reach of the failure.
    explicit Chain(TraceabilityFormFixture& f) : f(f) {
        ref = f.rows.standard("REF-1");
        ws1 = f.rows.standard("WS-1", "working");
        ws2 = f.rows.standard("WS-2", "working");
        f.rows.item("DUT-A");
        f.rows.calibration("REF-1", "2000-01-01", "pass");
        f.rows.calibration("WS-1", "2000-02-01", "pass", {ref});
        f.rows.calibration("WS-2", "2000-03-01", "pass", {ws1});
        f.rows.calibration("DUT-A", "2000-04-01", "pass", {ws2});
        f.rows.schedule("REF-1", "Calibrate", "2000-06-01");
    }
    // Do Action's store of REF-1's calibration with a reading of 10.5 V at 10 V ± 0.1 V.
    qint64 failREF() {
        // The query has no WHERE: it relies on the action scheduled in the constructor being the
        // only one in the table.
        const qint64 action = f.folder.scalar("SELECT id FROM ostreltable").toLongLong();
        actions::DoneAction done;
        done.item = "REF-1";
        done.date = "2000-06-01";
        done.actionreqd = "Calibrate";
        done.operative = "Jones";
        done.actionRow = action;
        done.lastdate = done.date;
        done.nextdate = "2000-12-01";
        // The reading carries its own point, so no calibration method has to be set up. It is 0.5
        // V off where 0.1 V is allowed, hence a fail.
        store::PointReading r;
        r.point.name = "10 V DC";
        r.point.nominal = 10;
        r.point.unit = "V";
        r.point.tolerance.amount = 0.1;
        r.asFound = 10.5;
        done.readings = {r};
        actions::DoneActionStore store(f.folder.databasePath());
        store.store(done);
        // The id of the review that the store above opened; the tests take 0 to mean that none
        // was.
        return store.openedReview();
    }
    // Held by reference, so the fixture has to outlive the chain; the tests declare it first.
    TraceabilityFormFixture& f;
    qint64 ref = 0, ws1 = 0, ws2 = 0;
};

}  // namespace

class ImpactReviewTest : public QObject {
    Q_OBJECT

private slots:
    void failedCalibrationOpensAReviewClosedWithAnEvaluation();
    void openReviewsPrinted();
    void whereUsedForAnyStandard();
    void openedBesideTheReports();
};

void ImpactReviewTest::failedCalibrationOpensAReviewClosedWithAnEvaluation() {
    TraceabilityFormFixture f;
    Chain c(f);
    // The failure is stored before the window is shown, so the list is already filled when it
    // first appears.
    const qint64 id = c.failREF();
    QVERIFY(id != 0);
    // The join on historyid shows that the review hangs on the very calibration that was stored as
    // failed.
    QCOMPARE(f.folder
                 .scalar("SELECT result FROM calresults c JOIN reviews v ON v.historyid = "
                         "c.historyid")
                 .toString(),
             QString("fail"));

    auto* form = widgets::FormRegistry::instance().show("traceability");
    auto* reviews = form->findChild<QTreeWidget*>(Form::OpenReviews);
    // The row reads: item, date of the failure, date of the last pass, day the review was opened,
    // calibrations affected and calibrations evaluated. The opening day is 15 March, the day the
    // fixture's tests run on, and not the 1 June of the failure.
    QCOMPARE(TraceabilityFormFixture::rowsOf(reviews),
             (QStringList{QString("REF-1|%1|%2|%3|3|0")
                              .arg(store::ShortDate::format(QDate(2000, 6, 1)),
                                   store::ShortDate::format(QDate(2000, 1, 1)),
                                   store::ShortDate::format(QDate(2000, 3, 15)))}));
    // No row is selected first; the only open review has to come up.
    form->findChild<QPushButton*>(Form::ShowReview)->click();
    QWidget* dialog = TraceabilityFormFixture::shown(Review::Dialog);
    QVERIFY(dialog);
    auto* affected = dialog->findChild<QTreeWidget*>(Review::Affected);
    QStringList listed;
    // Keeps the item and columns 4 to 6, counted from 0: the level, the path of standards down to
    // the item, and the evaluation. The bar at the end of each expected row stands for an
    // evaluation that is still empty.
    for (const QString& row : TraceabilityFormFixture::rowsOf(affected))
        listed << row.section('|', 0, 0) + '|' + row.section('|', 4, 6);
    QCOMPARE(listed, (QStringList{"WS-1|direct|REF-1|", "WS-2|level 2|REF-1 > WS-1|",
                                  "DUT-A|level 3|REF-1 > WS-1 > WS-2|"}));

    // An evaluation of DUT-A's calibration alone.
    affected->setCurrentItem(affected->topLevelItem(2));
    QTest::keyClicks(dialog->findChild<QLineEdit*>(Review::RowEvaluation), "Rechecked: in limits");
    dialog->findChild<QPushButton*>(Review::RecordRowEvaluation)->click();
    // The join picks the review row through the item of its calibration, so text recorded against
    // WS-1 or WS-2 by mistake would not be found.
    QCOMPARE(f.folder
                 .scalar("SELECT evaluation FROM reviewrows w JOIN historytable h ON h.id = "
                         "w.historyid WHERE h.item = 'DUT-A'")
                 .toString(),
             QString("Rechecked: in limits"));
    // The list in the window behind follows at once, without being reopened: its last column goes
    // from 0 to 1 evaluated.
    QCOMPARE(TraceabilityFormFixture::rowsOf(reviews).value(0).section('|', 5), QString("1"));

    // Closing needs the evaluation and the decision.
    auto* close = dialog->findChild<QPushButton*>(Review::CloseReview);
    QTest::keyClicks(dialog->findChild<QPlainTextEdit*>(Review::Evaluation), "Drift 0.5 V");
    // Only the evaluation is filled in so far, so this click must be refused and leave the stored
    // status alone.
    close->click();
    QCOMPARE(f.dialogs.messages(),
             QStringList{"Record an evaluation and a decision before closing the review."});
    QCOMPARE(f.folder.scalar("SELECT status FROM reviews").toString(), QString("open"));
    QTest::keyClicks(dialog->findChild<QLineEdit*>(Review::Decision), "Recall WS-1 and WS-2");
    close->click();
    // The earlier refusal is still in the list of messages, so only the last one is compared.
    QCOMPARE(f.dialogs.messages().last(), QString("The impact review is closed."));
    // The closing date is again the fixture's 15 March.
    QCOMPARE(f.folder.scalar("SELECT status || ' ' || decision || ' ' || closed FROM reviews")
                 .toString(),
             QString("closed Recall WS-1 and WS-2 2000-03-15"));
    // A closed review can't be closed twice, and it drops out of the list of open ones while the
    // dialog is still up.
    QVERIFY(!close->isEnabled());
    QCOMPARE(reviews->topLevelItemCount(), 0);
}

void ImpactReviewTest::openReviewsPrinted() {
    TraceabilityFormFixture f;
    Chain c(f);
    QVERIFY(c.failREF() != 0);
    auto* form = widgets::FormRegistry::instance().show("traceability");
    const QString pdf = f.folder.path() + "/open-reviews.pdf";
    // The answer has to be waiting before the click, because the file name is asked for while the
    // click is being handled.
    f.fileDialogs.answer(pdf);
    form->findChild<QPushButton*>(Form::PrintReviews)->click();
    QCOMPARE(f.fileDialogs.suggested(), QStringList{"open-reviews.pdf"});
    QFile printed(pdf);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    // Every PDF file begins with these five characters, so this tells a real document from an
    // empty or foreign file.
    QVERIFY(printed.read(5) == "%PDF-");
    QVERIFY(f.dialogs.messages().isEmpty());
}

void ImpactReviewTest::whereUsedForAnyStandard() {
    TraceabilityFormFixture f;
    // failREF is not called: the question can be asked of a standard that never failed.
    Chain c(f);
    auto* form = widgets::FormRegistry::instance().show("traceability");
    auto* standard = form->findChild<QComboBox*>(Form::Standard);
    // REF-1, WS-1 and WS-2; DUT-A is an ordinary item and isn't offered.
    QCOMPARE(standard->count(), 3);
    standard->setCurrentIndex(standard->findText("WS-1 (Working standard)"));
    auto* list = form->findChild<QTreeWidget*>(Form::WhereUsed);
    form->findChild<QPushButton*>(Form::Find)->click();
    QStringList found;
    for (const QString& row : TraceabilityFormFixture::rowsOf(list))
        found << row.section('|', 0, 0);
    // WS-1 calibrated WS-2 directly and reached DUT-A through it. REF-1 stands above WS-1 and so
    // isn't listed.
    QCOMPARE(found, (QStringList{"WS-2", "DUT-A"}));
    // A window that ends before WS-2 was calibrated holds nothing.
    QTest::keyClicks(form->findChild<QLineEdit*>(Form::To),
                     store::ShortDate::format(QDate(2000, 2, 28)));
    // WS-2 was calibrated on 1 March and DUT-A on 1 April, both after the 28 February typed here.
    form->findChild<QPushButton*>(Form::Find)->click();
    QCOMPARE(list->topLevelItemCount(), 0);
    // Neither 31 can be a month, so the text is no date whichever way day and month are ordered.
    // setText replaces the earlier date, where keyClicks would add to it.
    form->findChild<QLineEdit*>(Form::To)->setText("31.31.2000");
    form->findChild<QPushButton*>(Form::Find)->click();
    QCOMPARE(f.dialogs.messages(), QStringList{"\"31.31.2000\" is no date."});

    // Printed, as a PDF the user names.
    form->findChild<QLineEdit*>(Form::To)->clear();
    const QString pdf = f.folder.path() + "/where-used.pdf";
    f.fileDialogs.answer(pdf);
    form->findChild<QPushButton*>(Form::PrintWhereUsed)->click();
    QFile printed(pdf);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    QVERIFY(printed.read(5) == "%PDF-");
    // A file of a few bytes could pass the check of its first characters; this asks for a document
    // with some content.
    QVERIFY(printed.size() > 1000);
}

void ImpactReviewTest::openedBesideTheReports() {
    TraceabilityFormFixture f;
    // The reports window has to be registered here before show can find it by name.
    reports::registerReportForms(widgets::FormRegistry::instance());
    auto* reportsForm = widgets::FormRegistry::instance().show("reportsform");
    auto* button = reportsForm->findChild<QPushButton*>("traceabilityButton");
    QVERIFY(button);
    QCOMPARE(button->text(), QString("Impact Reviews and Where Used..."));
    button->click();
    // Opening the one window must not close the other, and closing it below must leave the reports
    // window open.
    QVERIFY(widgets::FormRegistry::instance().isOpen("traceability"));
    QVERIFY(widgets::FormRegistry::instance().isOpen("reportsform"));
    widgets::FormRegistry::instance()
        .form("traceability")
        ->findChild<QPushButton*>(Form::Close)
        ->click();
    QVERIFY(!widgets::FormRegistry::instance().isOpen("traceability"));
    QVERIFY(widgets::FormRegistry::instance().isOpen("reportsform"));
}

QTEST_MAIN(ImpactReviewTest)
#include "tst_impactreview.moc"
