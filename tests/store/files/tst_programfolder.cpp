// Where the program finds its help file, its report definitions and the register: a program
// folder the user can write, one the user can't, an installed program (bin with share/ostrel
// beside it), and a register named on the command line.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "store/files/ProgramFolder.h"

using ostrel::store::ProgramFolder;

class TestProgramFolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void filesFollowTheRules_data();
    void filesFollowTheRules();
    void aRegisterNamedOnTheCommandLineWins();

private:
    QString at(const QString& relative) const { return root_->path() + "/" + relative; }
    std::unique_ptr<QTemporaryDir> root_;
};

void TestProgramFolder::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(at("home/.local/share")));
    for (const char* folder : {"build/program", "usr/bin", "usr/share/ostrel", "copy/bin"})
        QVERIFY(QDir().mkpath(at(folder)));
}

void TestProgramFolder::cleanup() {
    ProgramFolder::setPath({});
    ProgramFolder::setRegister({});
    ProgramFolder::setWritable(std::nullopt);
    root_.reset();
}

void TestProgramFolder::filesFollowTheRules_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("registerFolder");
    QTest::addColumn<bool>("inUserData");
    const QString user = QStringLiteral("home/.local/share/ostrel");
    // A build tree or a copy in the user's own folder: everything beside the program.
    QTest::newRow("writable program folder") << "build/program" << true << "build/program"
                                             << "build/program" << false;
    // A folder that merely is called bin holds its files itself.
    QTest::newRow("writable folder called bin") << "copy/bin" << true << "copy/bin"
                                                << "copy/bin" << false;
    QTest::newRow("read-only program folder")
        << "build/program" << false << "build/program" << user << true;
    // Installed: help and reports in share/ostrel, the register in the user's data folder,
    // whether or not the user (root, a user prefix) could write bin.
    QTest::newRow("installed, read-only")
        << "usr/bin" << false << "usr/share/ostrel" << user << true;
    QTest::newRow("installed, writable") << "usr/bin" << true << "usr/share/ostrel" << user << true;
}

void TestProgramFolder::filesFollowTheRules() {
    QFETCH(QString, program);
    QFETCH(bool, writable);
    QFETCH(QString, data);
    QFETCH(QString, registerFolder);
    QFETCH(bool, inUserData);
    ProgramFolder::setPath(at(program));
    ProgramFolder::setWritable(writable);

    QCOMPARE(ProgramFolder::dataPath(), at(data));
    QCOMPARE(ProgramFolder::file("ostrel.HLP"), at(data) + "/ostrel.HLP");
    QCOMPARE(ProgramFolder::file("report17.rpt"), at(data) + "/report17.rpt");
    QCOMPARE(ProgramFolder::registerFolder(), at(registerFolder));
    QCOMPARE(ProgramFolder::databasePath(), at(registerFolder) + "/ostrel.mdb");
    QCOMPARE(ProgramFolder::registerInUserData(), inUserData);
    QCOMPARE(ProgramFolder::userDataPath(), at("home/.local/share/ostrel"));
}

void TestProgramFolder::aRegisterNamedOnTheCommandLineWins() {
    for (const bool writable : {true, false}) {
        ProgramFolder::setPath(at("usr/bin"));
        ProgramFolder::setWritable(writable);
        QDir::setCurrent(at("copy"));
        ProgramFolder::setRegister("plant/east.mdb");  // relative to where the program started
        QCOMPARE(ProgramFolder::databasePath(), at("copy/plant/east.mdb"));
        QCOMPARE(ProgramFolder::registerFolder(), at("copy/plant"));
        QVERIFY(!ProgramFolder::registerInUserData());
        QCOMPARE(ProgramFolder::dataPath(), at("usr/share/ostrel"));  // help and reports as ever

        ProgramFolder::setRegister({});
        QCOMPARE(ProgramFolder::databasePath(), at("home/.local/share/ostrel/ostrel.mdb"));
    }
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
