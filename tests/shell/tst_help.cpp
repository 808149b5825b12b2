// Help from the main menu: the help file of the program's folder handed to the viewer at its
// contents topic; the shell's own viewer showing it, or saying in its window that it is missing;
// and the help file itself, whose links all lead somewhere.

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

#include "shell/HelpViewer.h"
#include "shell/RegisterShellForms.h"
#include "store/files/ProgramFolder.h"
#include "tests/support/doubles/HelpRecorder.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/HelpInvoker.h"

using namespace ostrel;
using test::ScriptedDialogs;
using test::TestFolder;
using widgets::FormRegistry;

namespace {

// The help file the build made, not the copy a test may put in its own TestFolder. The macro is a
// string literal, so the compiler joins it with the file name.
QString builtHelpFile() {
    return QStringLiteral(OSTREL_PROGRAM_DIR "/ostrel.HLP");
}

// A file that can't be opened gives an empty string, the same as an empty file. The tests on the
// help text check for that, or look for text that an empty string can't contain.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The visible text at the top of the browser's viewport.
QString textAtTop(QTextBrowser* browser) {
    // The position is in viewport coordinates, a little inside the corner. The selection runs from
    // the character nearest that point to the end of its paragraph, so a paragraph scrolled half
    // out of view gives only its remaining part.
    QTextCursor c = browser->cursorForPosition(QPoint(4, 4));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return c.selectedText();
}

}  // namespace

// Each test makes its TestFolder first, then sets who receives the help call, a HelpRecorder or
// the shell's viewer, and only then opens the menu and triggers its Help entry. The registry and
// the viewer are shared by the whole process, so cleanup() has to reset both between tests.
class TestHelp : public QObject {
    Q_OBJECT

    FormRegistry& registry() { return FormRegistry::instance(); }
    // Open forms are closed before their factories go, so every test meets a newly loaded menu. A
    // null return means that the window didn't come up in time; callers check it before going on.
    widgets::Form* openMainMenu() {
        registry().closeAll();
        registry().clearFactories();
        shell::registerShellForms(registry());
        widgets::Form* menu = registry().show(FormRegistry::mainMenuName());
        return QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
    }
    static void chooseHelp(widgets::Form* menu) {
        auto* helpc = menu->findChild<QAction*>("helpc");
        QVERIFY(helpc);
        helpc->trigger();
    }

private slots:
    // Runs after a failed test too. The help viewer is closed by its own call as well as the
    // registry's forms, and the viewer hook is emptied so that the next test doesn't inherit it.
    void cleanup() {
        widgets::HelpInvoker::setViewer({});
        if (auto* viewer = shell::HelpViewer::current()) viewer->close();
        registry().closeAll();
        QApplication::processEvents();
    }

    void helpHandsTheProgramsHelpFileToTheViewer();
    void viewerOpensAtTheContents();
    void viewerWithTheFileMissing();
    void everyLinkOfTheHelpFileLeadsToATopic();
    void everyFormHasATopic();
};

void TestHelp::helpHandsTheProgramsHelpFileToTheViewer() {
    TestFolder folder(TestFolder::Contents::NoDatabase);
    test::HelpRecorder shownHelp;
    ScriptedDialogs dialogs;
    widgets::Form* menu = openMainMenu();
    QVERIFY(menu);
    chooseHelp(menu);
    // No help file was copied into this folder: the path is handed over without a check that the
    // file is there.
    QCOMPARE(shownHelp.asked(), QStringList({folder.path() + "/ostrel.HLP 3"}));
    QVERIFY(dialogs.shown().empty());
    QVERIFY(registry().isOpen("startup"));  // the main menu goes on at once
    chooseHelp(menu);
    QCOMPARE(shownHelp.asked().size(), 2);
}

void TestHelp::viewerOpensAtTheContents() {
    QVERIFY2(QFile::exists(builtHelpFile()), "the build puts the help file in the program folder");
    TestFolder folder(TestFolder::Contents::NoDatabase);
    // The copy goes into the test's folder because that is where the program looks for its help,
    // as the path compared below shows.
    QVERIFY(QFile::copy(builtHelpFile(), folder.path() + "/ostrel.HLP"));
    shell::installHelpViewer();
    ScriptedDialogs dialogs;
    widgets::Form* menu = openMainMenu();
    QVERIFY(menu);
    chooseHelp(menu);

    shell::HelpViewer* viewer = shell::HelpViewer::current();
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QVERIFY(viewer->isWindow());
    QVERIFY(!viewer->isModal());
    QVERIFY(viewer->fileFound());
    QCOMPARE(viewer->helpFile(), folder.path() + "/ostrel.HLP");
    QTextBrowser* browser = viewer->browser();
    QCOMPARE(browser->source().fragment(), QStringLiteral("contents"));
    QCOMPARE(browser->documentTitle(), QStringLiteral("Ostrel Help"));
    QVERIFY(browser->toPlainText().contains("Repair unsuccessful!"));  // read as HTML, not text
    QVERIFY(!browser->toPlainText().contains("<h2>"));
    QVERIFY(dialogs.shown().empty());
    const QRect area = menu->screen()->availableGeometry();
    const QRect m = menu->frameGeometry();
    // The wider of the free strips left and right of the menu. With a screen from 0 to 1919 and a
    // menu from 500 to 1099, the strips are 500 and 820, so room is 820 and the viewer must not
    // overlap the menu. On a narrow screen that check is skipped.
    const int room = qMax(m.left() - area.left(), area.right() - m.right());
    if (room >= 420)
        QVERIFY2(!viewer->frameGeometry().intersects(m), "beside the program, not over it");
    QVERIFY(area.contains(viewer->geometry()));

    // A link leads to its topic; Contents leads back.
    browser->setSource(QUrl("#duedate"));
    QTRY_VERIFY(textAtTop(browser).contains("How the next due date is worked out"));
    QTest::mouseClick(viewer->findChild<QPushButton*>("contents"), Qt::LeftButton);
    QTRY_VERIFY(textAtTop(browser).contains("Help Contents"));

    // Help again: the same window, at the contents.
    browser->setSource(QUrl("#repair"));
    chooseHelp(menu);
    QCOMPARE(shell::HelpViewer::current(), viewer);
    QCOMPARE(browser->source().fragment(), QStringLiteral("contents"));
}

void TestHelp::viewerWithTheFileMissing() {
    TestFolder folder(TestFolder::Contents::NoDatabase);
    shell::installHelpViewer();
    ScriptedDialogs dialogs;
    widgets::Form* menu = openMainMenu();
    QVERIFY(menu);
    chooseHelp(menu);
    QVERIFY(dialogs.shown().empty());  // no message box of the system
    shell::HelpViewer* viewer = shell::HelpViewer::current();
    QVERIFY(viewer);
    QVERIFY(!viewer->fileFound());
    const QString shown = viewer->browser()->toPlainText();
    QVERIFY2(shown.contains("can't be found"), qPrintable(shown));
    QVERIFY(shown.contains(folder.path() + "/ostrel.HLP"));
    QVERIFY(registry().isOpen("startup"));
}

// Works on the raw HTML with two passes: the first gathers the anchor names, the second looks up
// each link's target among them. Both patterns need the attribute right after the tag's name, in
// lower case.
void TestHelp::everyLinkOfTheHelpFileLeadsToATopic() {
    const QString html = readAll(builtHelpFile());
    QVERIFY(!html.isEmpty());
    QSet<QString> anchors;
    for (const auto& m : QRegularExpression(R"re(<a name="([^"]+)")re").globalMatch(html))
        anchors.insert(m.captured(1));
    QVERIFY(anchors.contains("contents"));
    int links = 0;
    for (const auto& m : QRegularExpression(R"re(<a href="([^"]*)")re").globalMatch(html)) {
        const QString target = m.captured(1);
        QVERIFY2(target.startsWith('#'), qPrintable("a link out of the file: " + target));
        // The '#' is dropped before the lookup: "#duedate" is sought as "duedate".
        QVERIFY2(anchors.contains(target.mid(1)), qPrintable("no topic for " + target));
        ++links;
    }
    // Without this, a file in which the pattern matched no link would pass the loop unchecked.
    QVERIFY(links > 0);
}

void TestHelp::everyFormHasATopic() {
    // Each window's topic names the window as the user sees it, with its caption.
    const QString html = readAll(builtHelpFile());
    // The document turns tags and entities into the text a reader sees. HTML folds a run of
    // ordinary spaces into one, so the first caption matches only if the file keeps its wide gap.
    QTextDocument doc;
    doc.setHtml(html);
    const QString text = doc.toPlainText();
    const QStringList captions{"Ostrel      ( Maintenance / Calibration Database.)",
                               "Item Details",
                               "Group Details",
                               "Location Details",
                               "Department Details",
                               "Status Details",
                               "Action Details",
                               "Service/Operatives Details",
                               "Periods Details",
                               "Methods Details",
                               "Action Entry / Maintenance",
                               "Schedule Details",
                               "Reports Main Screen"};
    for (const auto& caption : captions) {
        QString seen = text;
        seen.replace(QChar::Nbsp, ' ');
        QVERIFY2(seen.contains(caption), qPrintable(caption));
    }
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
