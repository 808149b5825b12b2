// The first start of an installed program, with no register in the user's data folder: the
// offer of an empty or a demo register there, and starts that leave the register to the user.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/register/NewRegisterOffer.h"
#include "store/base/Clock.h"
#include "store/engine/Connection.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "tests/support/doubles/ScriptedDialogs.h"

using namespace ostrel;
using shell::NewRegisterOffer;
using store::ProgramFolder;
using test::ScriptedDialogs;
using Answer = widgets::Dialogs::Answer;
using Buttons = widgets::Dialogs::Buttons;

namespace {
// Counts a table's rows over a connection of its own, so it looks at the file as a later start
// would open it. Gives -1 if the count yields no row.
int rows(const QString& path, const QString& table) {
    store::Connection db = store::RegisterOpener::open(path);
    // A table name can't be bound as an SQL parameter, so it is joined into the text; the callers
    // pass fixed names only.
    auto st = db.prepare(QStringLiteral("select count(*) from ") + table);
    const int n = st->step() ? st->value(0).toInt() : -1;
    st->reset();
    return n;
}
}  // namespace

// Each test gets a temporary tree laid out like an installed system: the program in usr/bin, the
// user's data under home/share. The offer finds both through process-wide settings, so init() and
// cleanup() must set and undo them around every data row.
class TestNewRegister : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offersARegisterInTheUserDataFolder_data();
    void offersARegisterInTheUserDataFolder();
    void declinedLeavesNothingBehind();
    void aFolderThatCantBeMadeGivesOneMessage();
    void startsThatNeedNoOffer_data();
    void startsThatNeedNoOffer();

private:
    // Valid only between init() and cleanup(), while root_ is set.
    QString at(const QString& relative) const { return root_->path() + "/" + relative; }
    QString userRegister() const { return at("home/share/ostrel/ostrel.mdb"); }
    std::unique_ptr<QTemporaryDir> root_;
};

void TestNewRegister::init() {
    root_ = std::make_unique<QTemporaryDir>();
    // "home" is left unmade on purpose: the offer has to create the data folder itself, and one
    // test puts a plain file in its place.
    QVERIFY(QDir().mkpath(at("usr/bin")) && QDir().mkpath(at("usr/share/ostrel")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(at("home/share")));
    ProgramFolder::setPath(at("usr/bin"));
    // A fixed day keeps whatever is dated by this clock the same on every run.
    store::Clock::setToday(QDate(2024, 5, 14));
}

// QTest calls this after a failed test too, so no setting leaks into the next one. The tree goes
// last, once the program folder and register settings no longer point into it.
void TestNewRegister::cleanup() {
    ProgramFolder::setPath({});
    ProgramFolder::setRegister({});
    ProgramFolder::setWritable(std::nullopt);
    store::Clock::setToday(QDate());
    root_.reset();
}

void TestNewRegister::offersARegisterInTheUserDataFolder_data() {
    QTest::addColumn<Answer>("demo");
    QTest::addColumn<bool>("filled");
    QTest::newRow("demo register") << Answer::Yes << true;
    QTest::newRow("empty register") << Answer::No << false;
}

void TestNewRegister::offersARegisterInTheUserDataFolder() {
    QFETCH(Answer, demo);
    QFETCH(bool, filled);
    ScriptedDialogs dialogs;
    // Answers are used in the order given and must be queued before run(): first the offer to
    // create, then the demo question.
    dialogs.answer(Answer::Ok);
    dialogs.answer(demo);

    QVERIFY(NewRegisterOffer::run());

    QCOMPARE(dialogs.shown().size(), size_t(2));
    const auto& create = dialogs.shown()[0];
    QCOMPARE(create.title, QStringLiteral("Ostrel Database"));
    QCOMPARE(create.buttons, Buttons::OkCancel);
    QCOMPARE(create.defaultButton, 1);
    QVERIFY2(create.text.contains(at("home/share/ostrel")), qPrintable(create.text));
    const auto& fill = dialogs.shown()[1];
    QCOMPARE(fill.buttons, Buttons::YesNo);
    QCOMPARE(fill.defaultButton, 2);  // an empty register unless the demo is asked for
    QVERIFY(fill.text.contains("demo register"));

    QVERIFY(QFile::exists(userRegister()));
    // For the empty register a count of 0 makes the left side false, matching filled; the demo
    // needs at least one row in each of the three tables.
    QCOMPARE(rows(userRegister(), "periodtable") > 0, filled);
    QCOMPARE(rows(userRegister(), "itemtable") > 0, filled);
    QCOMPARE(rows(userRegister(), "ostreltable") > 0, filled);
    QVERIFY(!QFile::exists(at("usr/bin/ostrel.mdb")));

    // The next start finds it and asks nothing.
    dialogs.clear();
    // The list of boxes was cleared above, so the check below concerns this second run alone.
    QVERIFY(NewRegisterOffer::run());
    QVERIFY(dialogs.shown().empty());
}

void TestNewRegister::declinedLeavesNothingBehind() {
    ScriptedDialogs dialogs;
    dialogs.answer(Answer::Cancel);
    QVERIFY(!NewRegisterOffer::run());
    // Cancel ends the offer at once: the demo question never comes, and no folder has been made by
    // then.
    QCOMPARE(dialogs.shown().size(), size_t(1));
    QVERIFY(!QFileInfo::exists(at("home/share/ostrel")));
}

void TestNewRegister::aFolderThatCantBeMadeGivesOneMessage() {
    // The data folder would have to go below a plain file.
    QFile blocker(at("home"));
    // Opening for writing creates the file, and a folder can't be made beneath it.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedDialogs dialogs;
    dialogs.answer(Answer::Ok);
    dialogs.answer(Answer::Yes);
    QVERIFY(!NewRegisterOffer::run());
    // Both questions come before the first write, so the failure is the third box.
    QCOMPARE(dialogs.shown().size(), size_t(3));
    const auto& failed = dialogs.shown().back();
    QCOMPARE(failed.buttons, Buttons::Ok);
    QVERIFY2(failed.text.startsWith("The register could not be written:\r"),
             qPrintable(failed.text));
    QVERIFY(QFileInfo(at("home")).isFile());
}

void TestNewRegister::startsThatNeedNoOffer_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("named");  // on the command line
    QTest::addColumn<bool>("inUserData");
    // Beside a program the user can write, the register is the user's business, as ever.
    QTest::newRow("writable program folder, no register") << "copy" << true << "" << false;
    QTest::newRow("named on the command line") << "usr/bin" << false << "east.mdb" << false;
    QTest::newRow("already in the user data folder") << "usr/bin" << false << "" << true;
}

// Every row gives a different reason to go on without asking; run() returns true for each of them.
void TestNewRegister::startsThatNeedNoOffer() {
    QFETCH(QString, program);
    QFETCH(bool, writable);
    QFETCH(QString, named);
    QFETCH(bool, inUserData);
    QVERIFY(QDir().mkpath(at(program)));
    ProgramFolder::setPath(at(program));
    ProgramFolder::setWritable(writable);
    if (!named.isEmpty()) {
        store::DatabaseFile::create(at(named));
        ProgramFolder::setRegister(at(named));
    }
    if (inUserData) {
        QVERIFY(QDir().mkpath(at("home/share/ostrel")));
        store::DatabaseFile::create(userRegister());
    }
    ScriptedDialogs dialogs;
    QVERIFY(NewRegisterOffer::run());
    QVERIFY(dialogs.shown().empty());
    // Catches a register made silently: with east.mdb named, for example, none may appear in the
    // user's folder.
    QCOMPARE(QFile::exists(userRegister()), inUserData);
    QVERIFY(!QFile::exists(at(program) + "/ostrel.mdb"));
}

// No GUI application is needed, as the scripted dialogs stand in for real windows.
QTEST_GUILESS_MAIN(TestNewRegister)
#include "tst_newregister.moc"
