// The progress seam: the real dialog shows what long work does and how far it is, offers Cancel
// only where the work may stop, keeps the windows repainting while work runs aside, and keeps
// other windows from being used meanwhile; the double records the same from any thread.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/support/doubles/RecordedProgress.h"
#include "widgets/seams/Progress.h"

using namespace ostrel;
using widgets::Progress;

namespace {
// Exercises Progress::open and Progress::runAside, mostly against the real QProgressDialog and at
// the end against the RecordedProgress double. A test holds the reporter that open returns, sends
// it steps and stages, and finds the dialog by searching the application's top-level widgets. The
// dialog may appear some time after open, so the tests poll for it before touching it. Its life
// hangs on the reporter: once that is released, the dialog is gone and other windows take keys
// again.
QProgressDialog* shownDialog() {
    // A hidden dialog is passed over, so null stands both for one not yet shown and for one
    // already closed; the tests rely on both readings.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}
QString labelText(QProgressDialog* dialog) {
    auto* label = dialog->findChild<QLabel*>();
    return label ? label->text() : QString();
}
}  // namespace

class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void dialogShowsStagesAndSteps();
    void cancelOnlyWhereOffered_data();
    void cancelOnlyWhereOffered();
    void workAsideReportsAndRepaints();
    void workAsideFailureComesBack();
    void otherWindowsTakeNoKeys();
    void doubleRecordsFromAnyThread();
};

void TestProgress::dialogShowsStagesAndSteps() {
    // The four values are the title, the first stage, its number of steps and whether the work may
    // be cancelled.
    auto reporter = Progress::open({"Repair Database", "Checking the file", 200, false});
    QTRY_VERIFY(shownDialog());
    QProgressDialog* dialog = shownDialog();
    QCOMPARE(dialog->objectName(), QStringLiteral("progressDialog"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Repair Database"));
    QCOMPARE(labelText(dialog), QStringLiteral("Checking the file"));
    QVERIFY(dialog->isModal());
    reporter->advance(50);
    // The bar counts in thousandths of the stage, not in steps: 50 of 200 steps gives 50 * 1000 /
    // 200 = 250.
    QTRY_COMPARE(dialog->findChild<QProgressBar*>()->value(), 250);  // a quarter
    // The label is compared straight after this call with no events run between, so a stage set on
    // the window's thread must show at once.
    reporter->stage("Copying rows", 0);
    QCOMPARE(labelText(dialog), QStringLiteral("Copying rows"));
    // Steps not known: a busy bar.
    QCOMPARE(dialog->findChild<QProgressBar*>()->maximum(), 0);
    // The title is not cut off.
    QVERIFY(dialog->width() >= dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()));
    // The check that follows does not wait: releasing the reporter has to take the dialog off the
    // screen before reset returns. The dialog pointer must not be used from here on.
    reporter.reset();
    QVERIFY(!shownDialog());
}

void TestProgress::cancelOnlyWhereOffered_data() {
    QTest::addColumn<bool>("cancellable");
    QTest::addColumn<QString>("how");  // button, escape, close
    QTest::newRow("Cancel pressed") << true << "button";
    QTest::newRow("Esc on cancellable work") << true << "escape";
    QTest::newRow("closed from the title bar") << true << "close";
    // Work that may not stop has no row for the button, since there is then none to press and the
    // click below needs one.
    QTest::newRow("Esc on work that may not stop") << false << "escape";
    QTest::newRow("title bar close on work that may not stop") << false << "close";
}

void TestProgress::cancelOnlyWhereOffered() {
    QFETCH(bool, cancellable);
    QFETCH(QString, how);
    auto reporter = Progress::open({"Backup", "Copying", 10, cancellable});
    QTRY_VERIFY(shownDialog());
    QProgressDialog* dialog = shownDialog();
    auto* cancel = dialog->findChild<QPushButton*>();
    // Where cancelling is not offered the button may be missing or merely hidden; either passes.
    QCOMPARE(cancel != nullptr && cancel->isVisible(), cancellable);
    if (how == "button")
        QTest::mouseClick(cancel, Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        dialog->close();
    // One comparison covers both cases: an Esc or close on work that may not stop must leave no
    // cancel request behind, besides leaving the dialog up.
    QCOMPARE(reporter->cancelled(), cancellable);
    if (!cancellable) QVERIFY(dialog->isVisible());
}

void TestProgress::workAsideReportsAndRepaints() {
    auto reporter = Progress::open({"Import", "Reading rows", 100, false});
    const auto windowThread = std::this_thread::get_id();
    std::thread::id workThread;
    // Atomic because the timer's handler sets it on the window's thread while the work reads it on
    // its own. The tick count can stay a plain int, as only the window's thread touches it.
    std::atomic<bool> stop{false};
    int ticks = 0;  // the window's thread runs its events while the work runs
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The work ends only after five ticks, so a runAside that held up the window's events
        // would never return.
        if (++ticks >= 5) stop = true;
    });
    tick.start(10);
    Progress::runAside([&] {
        workThread = std::this_thread::get_id();
        // These calls come from the work's thread, so the reporter must take them there although
        // the dialog belongs to the window's thread.
        for (int i = 1; i <= 100; ++i) reporter->advance(i);
        reporter->stage("Writing the report", 0);
        while (!stop) std::this_thread::yield();
    });
    QVERIFY(workThread != windowThread);
    QVERIFY(ticks >= 5);
    QTRY_VERIFY(shownDialog());
    QTRY_COMPARE(labelText(shownDialog()), QStringLiteral("Writing the report"));
}

void TestProgress::workAsideFailureComesBack() {
    bool thrown = false;
    try {
        // An exception does not cross threads by itself: runAside has to carry it to its caller
        // with type and text kept, as the handler catches runtime_error and compares the words.
        Progress::runAside([] { throw std::runtime_error("disk full"); });
    } catch (const std::runtime_error& e) {
        thrown = QString::fromUtf8(e.what()) == "disk full";
    }
    QVERIFY(thrown);
}

void TestProgress::otherWindowsTakeNoKeys() {
    QLineEdit other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    {
        // Before the dialog shows as well as after.
        auto reporter = Progress::open({"Backup", "Copying", 0, false});
        QTest::keyClicks(&other, "abc");
        QCOMPARE(other.text(), QString());
        QTRY_VERIFY(shownDialog());
        QTest::keyClicks(&other, "abc");
        QCOMPARE(other.text(), QString());
    }
    // The reporter went with the block above, so keys arrive again. Exactly one "abc" also shows
    // that the six keys typed earlier were dropped, not held back and delivered late.
    QTest::keyClicks(&other, "abc");
    QCOMPARE(other.text(), QStringLiteral("abc"));
}

void TestProgress::doubleRecordsFromAnyThread() {
    // Must be made before open, which is not told of it: its presence alone turns the job away
    // from the real dialog.
    test::RecordedProgress recorded;
    recorded.cancelAt(30);
    auto reporter = Progress::open({"Save as PDF", "Laying out pages", 100, true});
    int stoppedAt = -1;
    Progress::runAside([&] {
        reporter->stage("Writing pages", 100);
        // Cancelling is asked for at step 30, so advance(30) is the first report after which
        // cancelled() is true. The loop ends there with 30 reports and 30 as the last step; the
        // stage call is not counted as a report.
        for (int i = 1; i <= 100 && stoppedAt < 0; ++i) {
            reporter->advance(i);
            if (reporter->cancelled()) stoppedAt = i;
        }
    });
    // Released before the record is read, because the closed flag checked below depends on it.
    reporter.reset();
    QCOMPARE(stoppedAt, 30);
    const auto shown = recorded.shown();
    QCOMPARE(int(shown.size()), 1);
    QCOMPARE(shown[0].job.title, QStringLiteral("Save as PDF"));
    QCOMPARE(shown[0].stages, QStringList({"Laying out pages", "Writing pages"}));
    QCOMPARE(shown[0].lastDone, 30);
    QCOMPARE(shown[0].reports, 30);
    QVERIFY(shown[0].closed);
    QVERIFY(!shownDialog());  // the real dialog was not opened
}

QTEST_MAIN(TestProgress)
#include "tst_Progress.moc"
