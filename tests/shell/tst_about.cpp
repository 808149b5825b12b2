// "About Ostrel" in the main menu's Menu: the version, the register's path and the layout version
// the file records, SQLite's version and the licence, in one box; and ostrel --check on an
// installed layout, which finds the help file and the report definitions in share/ostrel.

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "shell/RegisterShellForms.h"
#include "shell/startup/InstallCheck.h"
#include "store/files/ProgramFolder.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"

using namespace ostrel;
using store::ProgramFolder;
using test::ScriptedDialogs;
using test::TestFolder;
using widgets::FormRegistry;

namespace {
FormRegistry& registry() {
    return FormRegistry::instance();
}

// Open forms are closed before their factories are cleared; then the program's own shell forms are
// registered, so the main menu shown here is the real one.
void registerShell() {
    registry().closeAll();
    registry().clearFactories();
    shell::registerShellForms(registry());
}

// The About box's lines, as the user reads them.
QStringList chooseAbout() {
    // Must exist before the entry is triggered: it records the box and answers it, so the test
    // doesn't wait for a user.
    ScriptedDialogs dialogs;
    widgets::Form* menu = registry().show(FormRegistry::mainMenuName());
    auto* about = menu ? menu->findChild<QAction*>("aboutc") : nullptr;
    // QVERIFY can't be used in a function that returns a value. A marker line is returned instead;
    // it fails the caller's checks and appears in their printed output.
    if (!about) return {"<no aboutc>"};
    about->trigger();
    if (dialogs.shown().size() != 1) return {"<not one box>"};
    const auto& box = dialogs.shown().front();
    if (box.title != "About Ostrel" || box.buttons != widgets::Dialogs::Buttons::Ok)
        return {"<not an About box with OK>"};
    // The box separates its lines with a carriage return. Callers look for whole lines, so "Layout
    // version: 12" would not match "Layout version: 120".
    return box.text.split('\r');
}
}  // namespace

// The register and the program folder are set program-wide through static calls, so cleanup()
// empties both after a test; otherwise the next one would look at a file of a folder already
// removed.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void init() { registerShell(); }
    void cleanup() {
        registry().closeAll();
        ProgramFolder::setRegister({});
        ProgramFolder::setPath({});
    }

    void aboutShowsTheRegisterAndItsLayoutVersion();
    void aboutANamedRegisterThatIsNoDatabase();
    void checkOnAnInstalledLayout_data();
    void checkOnAnInstalledLayout();
};

void TestAbout::aboutShowsTheRegisterAndItsLayoutVersion() {
    TestFolder folder;
    // user_version is a number SQLite keeps in the file's header. Writing 12 here shows that the
    // box reads it from the file.
    folder.exec("PRAGMA user_version = 12");
    // Asked of the library in use, so the test holds for whichever SQLite is linked.
    const QString sqlite = folder.scalar("select sqlite_version()").toString();
    const QStringList lines = chooseAbout();
    QCOMPARE(lines.value(0), QStringLiteral("Ostrel " OSTREL_VERSION));
    QVERIFY2(lines.contains("Register: " + folder.path() + "/ostrel.mdb"),
             qPrintable(lines.join('|')));
    QVERIFY2(lines.contains("Layout version: 12"), qPrintable(lines.join('|')));
    QVERIFY2(lines.contains("SQLite: " + sqlite), qPrintable(lines.join('|')));
    QVERIFY2(lines.filter("MIT licence").size() == 1, qPrintable(lines.join('|')));
}

void TestAbout::aboutANamedRegisterThatIsNoDatabase() {
    TestFolder folder(TestFolder::Contents::NoDatabase);
    const QString named = folder.path() + "/notes.txt";
    QFile f(named);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 4096 letters x lack the header that a SQLite file starts with, so the file opens but can't
    // be read as a database.
    f.write(QByteArray(4096, 'x'));
    f.close();
    ProgramFolder::setRegister(named);
    const QStringList lines = chooseAbout();
    QVERIFY2(lines.contains("Register: " + named), qPrintable(lines.join('|')));
    QVERIFY2(lines.contains("Layout version: none (the file can't be read)"),
             qPrintable(lines.join('|')));
    QCOMPARE(f.size(), qint64(4096));  // looked at, not changed

    // Now a name with no file behind it, which gets its own wording, apart from the unreadable
    // file above.
    ProgramFolder::setRegister(folder.path() + "/east.mdb");
    QVERIFY2(chooseAbout().contains("Layout version: none (there is no file yet)"),
             qPrintable(chooseAbout().join('|')));
    // SQLite creates a missing file when it is opened in the default way and written to; showing
    // the box must not leave one behind.
    QVERIFY(!QFileInfo::exists(folder.path() + "/east.mdb"));
}

void TestAbout::checkOnAnInstalledLayout_data() {
    QTest::addColumn<int>("missingReport");  // 0: all there
    QTest::addColumn<bool>("passed");
    QTest::newRow("complete") << 0 << true;
    QTest::newRow("report9.rpt missing") << 9 << false;
}

// Builds a small installed tree, with the program folder usr/bin and the data in usr/share/ostrel.
// Nothing is copied into usr/bin, so the help file and reports can only be found by way of share.
void TestAbout::checkOnAnInstalledLayout() {
    QFETCH(int, missingReport);
    QFETCH(bool, passed);
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.filePath("usr/bin")));
    const QString data = root.filePath("usr/share/ostrel");
    QVERIFY(QDir().mkpath(data));
    QVERIFY(QFile::copy(OSTREL_PROGRAM_DIR "/ostrel.HLP", data + "/ostrel.HLP"));
    // Copies report1 to report17 except the missing one. With missingReport 0 none is skipped;
    // with 9 the count below is 16 of 17.
    for (int n = 1; n <= 17; ++n)
        if (n != missingReport)
            QVERIFY(QFile::copy(QString(OSTREL_PROGRAM_DIR "/report%1.rpt").arg(n),
                                QString(data + "/report%1.rpt").arg(n)));
    // Sends the user's data folder into the temporary one, so the check looks for the register
    // there and not in the home folder of whoever runs the test.
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("home")));
    ProgramFolder::setPath(root.filePath("usr/bin"));

    const auto outcome = shell::InstallCheck::run();
    QCOMPARE(outcome.passed, passed);
    // Empty parts are dropped, so a line break at the end doesn't count as a fifth line.
    const QStringList lines = outcome.report.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], "help file: " + data + "/ostrel.HLP: found");
    QCOMPARE(
        lines[1],
        QString("report definitions: %1: %2 of 17 found").arg(data).arg(missingReport ? 16 : 17));
    // The check reports the absent register by its path and still passes when the rest is there.
    QCOMPARE(lines[2], "register: " + root.filePath("home/ostrel/ostrel.mdb") + ": not there yet");
    QVERIFY(lines[3].startsWith("main menu: opened: Ostrel "));
    // The check opens the main menu to prove that it loads and must close it again.
    QVERIFY(!registry().isOpen(FormRegistry::mainMenuName()));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
