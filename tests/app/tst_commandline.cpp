// The program's command line: the register named on it, the options it refuses, and --help,
// --version and --check of the built program itself, the first two with no display at all.

#include <sqlite3.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/startup/CommandLine.h"
#include "store/layout/DatabaseFile.h"
#include "store/schema/Schema.h"

using ostrel::shell::CommandLine;

namespace {
const QString kProgram = QStringLiteral(OSTREL_PROGRAM_DIR "/ostrel");

// The status is the program's exit code, or -1 if it crashed, so an abort for want of a display
// cannot pass for the expected 0 or 2.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The built program, with no display of any kind unless `platform` is given.
Run run(const QStringList& arguments, const QString& platform = {},
        const QString& program = kProgram, const QString& dataHome = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Moves the user's data folder, where the program looks for its register when none is named,
    // so that a test does not depend on the real one.
    if (!dataHome.isEmpty()) env.insert("XDG_DATA_HOME", dataHome);
    // The environment is a copy of the session's, so the display variables have to be taken out,
    // or the program would quietly use the developer's screen. The platform asked for is put in
    // after this loop, which would remove it again.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (!platform.isEmpty()) env.insert("QT_QPA_PLATFORM", platform);
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
}  // namespace

// The tests share one temporary folder, filled once by initTestCase. Those that write more make
// subfolders of their own, such as site, east and prefix, and leave plant.mdb and plant as they
// are for the others.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void parses_data();
    void parses();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void aMissingRegisterIsRefusedBeforeAnyWindow();
    void aBadCommandLineNeedsNoDisplay_data();
    void aBadCommandLineNeedsNoDisplay();
    void toolkitOptionsAreLeftToTheToolkit();
    void checkNeedsNoDisplay();
    void checkFindsTheFilesOfTheBuildTree();
    void newdbWritesIntoAFolderOrTheFileNamed();
    void theFolderNewdbWritesIntoIsTheFolderOstrelOpens();
    void anInstalledProgramFindsItsFilesInItsDataFolder();

private:
    QTemporaryDir dir_;
    QString register_;
};

// Sets up both ways of naming a register: the file plant.mdb, and the folder plant with an
// ostrel.mdb inside.
void TestCommandLine::initTestCase() {
    register_ = dir_.path() + "/plant.mdb";
    ostrel::store::DatabaseFile::create(register_);
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(register_.toUtf8().constData(), &db), SQLITE_OK);
    // SQLite's user_version holds the layout version that --check reports. It is set to 5 by hand
    // so that the expected line in checkFindsTheFilesOfTheBuildTree is a fixed number, apart from
    // Schema::LayoutVersion.
    QCOMPARE(sqlite3_exec(db, "PRAGMA user_version = 5", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    QVERIFY(QDir(dir_.path()).mkdir("plant"));
    ostrel::store::DatabaseFile::create(dir_.filePath("plant/ostrel.mdb"));
    // Relative names such as plant.mdb and east.mdb are looked up from here, both by parse in this
    // process and by the programs it starts, which inherit the folder.
    QDir::setCurrent(dir_.path());
}

// registerFile is given relative to the temporary folder, and is empty where no register is to be
// opened. An error and a register never go together in these rows.
void TestCommandLine::parses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("registerFile");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << QStringList{} << "" << false << "";
    QTest::newRow("a register, relative") << QStringList{"plant.mdb"} << "plant.mdb" << false << "";
    QTest::newRow("check a register")
        << QStringList{"--check", "plant.mdb"} << "plant.mdb" << true << "";
    // The refusal repeats the name as it was typed, not the full path.
    QTest::newRow("a register that isn't there")
        << QStringList{"east.mdb"} << "" << false
        << "ostrel: there is no register east.mdb (ostrel-newdb writes a new one)";
    QTest::newRow("a folder holding a register")
        << QStringList{"plant"} << "plant/ostrel.mdb" << false << "";
    // The slash must not be doubled: plant/ and plant lead to the same plant/ostrel.mdb.
    QTest::newRow("a folder holding a register, with a slash")
        << QStringList{"--check", "plant/"} << "plant/ostrel.mdb" << true << "";
    // For a folder the message names the file looked for inside it, but the advice passes
    // ostrel-newdb the folder itself.
    QTest::newRow("a folder without a register")
        << QStringList{"."} << "" << false
        << "ostrel: there is no register ./ostrel.mdb (ostrel-newdb . writes a new one)";
    // The same file twice is refused as well: the number of names counts, not whether they differ.
    QTest::newRow("two registers") << QStringList{"plant.mdb", "plant.mdb"} << "" << false
                                   << "ostrel: one register at a time (see ostrel --help)";
    QTest::newRow("an unknown option") << QStringList{"--demo"} << "" << false
                                       << "ostrel: unknown option --demo (see ostrel --help)";
}

void TestCommandLine::parses() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, registerFile);
    QFETCH(bool, check);
    QFETCH(QString, error);
    // parse takes the list as a program receives it, with the program's name first.
    const CommandLine line = CommandLine::parse(QStringList{"ostrel"} + arguments);
    QCOMPARE(line.error, error);
    // The path comes back absolute. The empty case is kept apart because filePath of an empty name
    // gives the folder itself, not an empty text.
    QCOMPARE(line.registerFile, registerFile.isEmpty() ? QString() : dir_.filePath(registerFile));
    QCOMPARE(line.check, check);
}

void TestCommandLine::helpAndVersionNeedNoDisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("--help") << "--help"
                            << "Usage: ostrel [OPTION]... [REGISTER]";
    QTest::newRow("-h") << "-h"
                        << "Usage: ostrel [OPTION]... [REGISTER]";
    QTest::newRow("--version") << "--version"
                               << "ostrel " OSTREL_VERSION;
    QTest::newRow("-v after a register") << "-v"
                                         << "ostrel " OSTREL_VERSION;
}

void TestCommandLine::helpAndVersionNeedNoDisplay() {
    QFETCH(QString, option);
    QFETCH(QString, firstLine);
    // The register stands before the option in every row, so this also shows that an option is
    // heeded after a register. With no platform passed, the program has no display to fall back
    // on.
    const Run r = run({register_, option});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out.section('\n', 0, 0), firstLine);
    // Error output has to be empty, so a toolkit complaint about the missing display would fail
    // the test too.
    QCOMPARE(r.err, QString());
}

void TestCommandLine::aMissingRegisterIsRefusedBeforeAnyWindow() {
    const Run r = run({"east.mdb"}, "offscreen");
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    // Only the last line is compared, which leaves room for messages the toolkit may print before
    // it on this platform.
    QCOMPARE(r.err.trimmed().section('\n', -1),
             "ostrel: there is no register east.mdb (ostrel-newdb writes a new one)");
}

void TestCommandLine::aBadCommandLineNeedsNoDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << "ostrel: unknown option --bogus (see ostrel --help)";
    // The -style option takes a value, so fusion has to go with it and not be read as a register.
    // The error is then about --bogus alone.
    QTest::newRow("unknown option after a toolkit one")
        << QStringList{"-style", "fusion", "--bogus"}
        << "ostrel: unknown option --bogus (see ostrel --help)";
    QTest::newRow("a register that isn't there")
        << QStringList{"east.mdb"}
        << "ostrel: there is no register east.mdb (ostrel-newdb writes a new one)";
}

// Refused with status 2 before anything needs a display (which would abort the program).
void TestCommandLine::aBadCommandLineNeedsNoDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Run r = run(arguments);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    // Unlike the run on the offscreen platform, the whole error output is compared here: nothing
    // but the refusal may be printed.
    QCOMPARE(r.err.trimmed(), error);
}

// An option with a value loses both words (-platform xcb), one without loses only itself
// (-reverse), and a double dash is accepted too (--style fusion). After a bare -- nothing is
// removed, so the last -style stays as an ordinary argument.
void TestCommandLine::toolkitOptionsAreLeftToTheToolkit() {
    QCOMPARE(
        CommandLine::withoutToolkitOptions({"ostrel", "-platform", "xcb", "--check", "-reverse",
                                            "--style", "fusion", "plant.mdb", "--", "-style"}),
        QStringList({"ostrel", "--check", "plant.mdb", "--", "-style"}));
}

void TestCommandLine::checkNeedsNoDisplay() {
    // No platform is passed, yet the main menu has to open, so --check must manage without a
    // display by itself.
    const Run r = run({"--check", register_});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains("main menu: opened"), qPrintable(r.out + r.err));
}

void TestCommandLine::checkFindsTheFilesOfTheBuildTree() {
    const Run r = run({"--check", register_}, "offscreen");
    QCOMPARE(r.status, 0);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // The count is checked first, so the indexes below are within the list and an additional line
    // of output fails the test.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], "help file: " OSTREL_PROGRAM_DIR "/ostrel.HLP: found");
    QCOMPARE(lines[1], "report definitions: " OSTREL_PROGRAM_DIR ": 17 of 17 found");
    QCOMPARE(lines[2], "register: " + register_ + ": found, layout version 5");
    QCOMPARE(lines[3], "main menu: opened: Ostrel      ( Maintenance / Calibration Database.)");
}

// Given a folder, ostrel-newdb writes ostrel.mdb inside it; given a file name, it writes that
// file. A refusal is exit code 1, where ostrel's own is 2.
void TestCommandLine::newdbWritesIntoAFolderOrTheFileNamed() {
    const QString newdb = QStringLiteral(OSTREL_PROGRAM_DIR "/ostrel-newdb");
    QVERIFY(QDir().mkpath(dir_.filePath("site")));
    QCOMPARE(QProcess::execute(newdb, {dir_.filePath("site")}), 0);
    QVERIFY(QFileInfo(dir_.filePath("site/ostrel.mdb")).isFile());
    QCOMPARE(QProcess::execute(newdb, {"--demo", dir_.filePath("site/west.mdb")}), 0);
    QVERIFY(QFileInfo(dir_.filePath("site/west.mdb")).size() > 0);
    // Never over an existing file, nor into a folder that isn't there.
    const qint64 size = QFileInfo(register_).size();
    QCOMPARE(QProcess::execute(newdb, {register_}), 1);
    // An unchanged size stands for the register having been left alone.
    QCOMPARE(QFileInfo(register_).size(), size);
    QCOMPARE(QProcess::execute(newdb, {dir_.filePath("nowhere/east.mdb")}), 1);
    QVERIFY(!QFileInfo::exists(dir_.filePath("nowhere")));
}

// Ties the two programs together: the path ostrel looks for in a folder has to be the one
// ostrel-newdb writes there. The same folder is therefore checked twice, before and after the
// register is written.
void TestCommandLine::theFolderNewdbWritesIntoIsTheFolderOstrelOpens() {
    const QString folder = dir_.filePath("east");
    QVERIFY(QDir().mkpath(folder));
    // The refusal names the file looked for and the command that writes it...
    Run r = run({"--check", folder}, "offscreen");
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    // One arg call fills both places marked %1, as QString::arg replaces every occurrence of the
    // lowest number.
    QCOMPARE(
        r.err.trimmed().section('\n', -1),
        QString("ostrel: there is no register %1/ostrel.mdb (ostrel-newdb %1 writes a new one)")
            .arg(folder));
    // ...and following its advice opens the register written.
    QCOMPARE(QProcess::execute(QStringLiteral(OSTREL_PROGRAM_DIR "/ostrel-newdb"), {folder}), 0);
    r = run({"--check", folder}, "offscreen");
    QCOMPARE(r.status, 0);
    // value(2) gives an empty text if the output is too short, so the comparison fails instead of
    // reading past the end. A register just written carries the current layout version, hence the
    // constant.
    QCOMPARE(r.out.split('\n').value(2),
             QString("register: %1/ostrel.mdb: found, layout version %2")
                 .arg(folder)
                 .arg(ostrel::store::Schema::LayoutVersion));
}

void TestCommandLine::anInstalledProgramFindsItsFilesInItsDataFolder() {
    // The build tree's own install rules, into a folder of its own.
    const QString prefix = dir_.filePath("prefix");
    QProcess install;
    // Installs from the folder above the program's, the root of the build tree. This needs cmake
    // on the search path.
    install.start("cmake", {"--install", OSTREL_PROGRAM_DIR "/..", "--prefix", prefix});
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

    // The folder is deliberately not created. With no register named, a missing one in the data
    // folder is no error: --check reports it as not there yet and exits with 0, whereas a missing
    // register named on the command line ends with 2.
    const QString home = dir_.filePath("home");
    const Run r = run({"--check"}, "offscreen", prefix + "/bin/ostrel", home);
    QCOMPARE(r.status, 0);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), "help file: " + prefix + "/share/ostrel/ostrel.HLP: found");
    QCOMPARE(lines.value(1), "report definitions: " + prefix + "/share/ostrel: 17 of 17 found");
    QCOMPARE(lines.value(2), "register: " + home + "/ostrel/ostrel.mdb: not there yet");
    QVERIFY(lines.value(3).startsWith("main menu: opened"));
    QVERIFY(QFileInfo(prefix + "/bin/ostrel-newdb").isExecutable());
    QFile desktop(prefix + "/share/applications/ostrel.desktop");
    QVERIFY(desktop.open(QIODevice::ReadOnly));
    // The file manager hands it the register opened with it.
    QVERIFY(desktop.readAll().split('\n').contains("Exec=ostrel %f"));
    QVERIFY(QFileInfo(prefix + "/share/icons/hicolor/48x48/apps/ostrel.png").isFile());
}

// The test runs without a GUI application, so it works where there is no display; the programs it
// starts get their platform from run.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
