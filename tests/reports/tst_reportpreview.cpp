// The print preview from the keyboard: every command has its key and a tool button that Tab
// reaches; a long report saved as PDF shows its progress, says what it saved, and Cancel leaves
// the file as it was.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "reports/ReportEngine.h"
#include "reports/outcome/ReportStatus.h"
#include "reports/preview/PageView.h"
#include "reports/preview/ReportPreview.h"
#include "tests/reports/RecordingViewer.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/doubles/RecordedProgress.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/doubles/ScriptedFileDialogs.h"

using namespace ostrel;
using test::ReportFixture;

// Drives a ReportPreview over a real report of 300 items, mostly by key presses sent to whatever
// has the focus. Before each test init() fills a fresh register, runs report1.rpt through the
// engine and opens the preview on what the recording viewer received. The tests then read the
// result back from the page view, the scripted dialogs and the recorded progress. Answers to
// dialogs have to be scripted before the command that asks for them.
class TestReportPreview : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysLeafThroughThePages();
    void escapeCloses();
    void tabReachesEveryCommand();
    void savingShowsProgressAndSaysWhatItSaved();
    void cancelledSavingLeavesTheFileAsItWas();

private:
    reports::PageView* pages() const { return preview_->findChild<reports::PageView*>("pages"); }
    // Keys go to the focused widget, as they would from a keyboard, and to the preview window
    // itself when nothing has the focus.
    void key(QKeySequence keys) {
        QTest::keySequence(
            QApplication::focusWidget() ? QApplication::focusWidget() : preview_.data(), keys);
    }

    std::unique_ptr<ReportFixture> fixture_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
    // Turns null when the preview is destroyed, which is how escapeCloses() sees the closing and
    // why cleanup() can delete it without asking first.
    QPointer<reports::ReportPreview> preview_;
};

void TestReportPreview::init() {
    fixture_ = std::make_unique<ReportFixture>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
    // Names run from P-0000 to P-0299, padded to four digits; the number of items is what makes
    // the report long enough for the page checks.
    for (int i = 0; i < 300; ++i)
        fixture_->item(QStringLiteral("P-%1").arg(i, 4, 10, QLatin1Char('0')), "Part", "Mechanical",
                       "Workshop", "Maintenance", "In Service", QString());
    test::RecordingViewer viewer;
    reports::ReportEngine engine;
    engine.setDataSource([&] { return fixture_->folder.databasePath(); });
    engine.setReportFile(fixture_->file("report1.rpt"));
    QCOMPARE(engine.run(), reports::status::Produced);
    preview_ = new reports::ReportPreview(viewer.shown.at(0));
    preview_->show();
    preview_->activateWindow();
    // Without an active window there may be no focused widget to take the keys.
    QVERIFY(QTest::qWaitForWindowActive(preview_));
    // With at least six pages, page 5 is neither the first nor the last, so reaching it can't be
    // mistaken for Home or End.
    QVERIFY(pages()->pageCount() >= 6);
}

// The preview goes first, while the dialogs and the register it was opened with still exist.
void TestReportPreview::cleanup() {
    delete preview_.data();
    dialogs_.reset();
    fixture_.reset();
}

void TestReportPreview::keysLeafThroughThePages() {
    const int last = pages()->pageCount();
    key(QKeySequence(Qt::CTRL | Qt::Key_End));
    QCOMPARE(pages()->currentPage(), last);
    key(QKeySequence(Qt::CTRL | Qt::Key_Home));
    QCOMPARE(pages()->currentPage(), 1);
    key(QKeySequence(Qt::Key_End));
    QCOMPARE(pages()->currentPage(), last);
    key(QKeySequence(Qt::Key_Home));
    QCOMPARE(pages()->currentPage(), 1);
    // The answer is queued first because the key press below opens the question and needs it at
    // once.
    dialogs_->type("5");
    key(QKeySequence(Qt::CTRL | Qt::Key_G));
    QCOMPARE(dialogs_->shown().back().text, QStringLiteral("Go to page (1 to %1):").arg(last));
    QCOMPARE(pages()->currentPage(), 5);
    // Zoom keeps the page in view and makes the pages longer or shorter.
    const int before = pages()->verticalScrollBar()->maximum();
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // The scroll range stands in for the length of the pages: it must grow on zooming in and
    // shrink again on zooming out.
    const int zoomedIn = pages()->verticalScrollBar()->maximum();
    QVERIFY(zoomedIn > before);
    QCOMPARE(pages()->currentPage(), 5);
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QVERIFY(pages()->verticalScrollBar()->maximum() < zoomedIn);
    // Print's key is the desktop's Print key (Ctrl+P).
    auto* print = preview_->findChild<QAction*>("print");
    QVERIFY(print->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_P)));
    QVERIFY(print->toolTip().contains(
        QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText)));
}

void TestReportPreview::escapeCloses() {
    key(QKeySequence(Qt::Key_Escape));
    // Waits, since the window may be deleted only when the event loop runs again.
    QTRY_VERIFY(preview_.isNull());
}

void TestReportPreview::tabReachesEveryCommand() {
    QStringList met;
    // Thirty presses leave room for other widgets in the tab chain besides the eight commands.
    // Repeats do no harm, as only presence in the list is checked, not order.
    for (int i = 0; i < 30; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        // Tool buttons without an action of their own are passed over.
        if (auto* button = qobject_cast<QToolButton*>(focused))
            if (button->defaultAction()) met << button->defaultAction()->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    for (const char* command :
         {"print", "zoomout", "zoomin", "firstpage", "lastpage", "gotopage", "saveaspdf", "close"})
        QVERIFY2(met.contains(command), qPrintable(command));
    // Space on a focused button runs its command.
    auto* bar = preview_->findChild<QToolBar*>("commands");
    QWidget* last = bar->widgetForAction(preview_->findChild<QAction*>("lastpage"));
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Space);
    QCOMPARE(pages()->currentPage(), pages()->pageCount());
}

void TestReportPreview::savingShowsProgressAndSaysWhatItSaved() {
    test::ScriptedFileDialogs files;
    test::RecordedProgress progress;
    const QString pdf = fixture_->file("list.pdf");
    files.answer(pdf);
    preview_->findChild<QAction*>("saveaspdf")->trigger();
    const int pageCount = pages()->pageCount();
    QCOMPARE(dialogs_->messages(),
             QStringList{QStringLiteral("Saved %1 pages to %2").arg(pageCount).arg(pdf)});
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF-"));
    const auto shown = progress.shown();
    QCOMPARE(int(shown.size()), 1);
    QVERIFY(shown[0].job.cancellable);
    // Progress counts pages, so a finished save ends at the page count.
    QCOMPARE(shown[0].lastDone, pageCount);
    QVERIFY(shown[0].stages.last().contains(pdf));
    QVERIFY(shown[0].closed);
    QVERIFY(files.suggested().at(0).endsWith(".pdf"));
}

void TestReportPreview::cancelledSavingLeavesTheFileAsItWas() {
    test::ScriptedFileDialogs files;
    test::RecordedProgress progress;
    // Cancels at the third page, well before the end, so that the save is really cut short.
    progress.cancelAt(3);
    const QString pdf = fixture_->file("list.pdf");
    fixture_->writeFile("list.pdf", "an older file");
    files.answer(pdf);
    preview_->findChild<QAction*>("saveaspdf")->trigger();
    QCOMPARE(dialogs_->messages(), QStringList());
    QCOMPARE(progress.shown().at(0).lastDone, 3);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("an older file"));
    // The pattern and the Hidden flag would also catch a partial file left beside the real one,
    // such as list.pdf.tmp.
    QCOMPARE(QDir(fixture_->folder.path()).entryList({"list.pdf*"}, QDir::Files | QDir::Hidden),
             QStringList{"list.pdf"});
}

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
