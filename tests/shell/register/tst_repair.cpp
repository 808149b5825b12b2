// Repair Database from the main menu's Menu: the question, the engine's repair of the file in the
// program's folder, and what the user is told afterwards.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "shell/RegisterShellForms.h"
#include "shell/register/DatabaseRepair.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/RegisterOpener.h"
#include "store/repair/Repair.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/DamagedFile.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"

using namespace ostrel;
using test::bytesOf;
using test::ScriptedDialogs;
using test::TestFolder;
using test::writeBytes;
using widgets::Dialogs;
using widgets::FormRegistry;

namespace {

enum class Damage { OverwrittenPage, Truncated, NotADatabase };

}  // namespace

Q_DECLARE_METATYPE(Damage)

class TestRepair : public QObject {
    Q_OBJECT

    FormRegistry& registry() { return FormRegistry::instance(); }
    // Chooses Menu, Repair Database on a freshly opened main menu.
    void chooseRepair() {
        registry().closeAll();
        registry().clearFactories();
        shell::registerShellForms(registry());
        widgets::Form* menu = registry().show(FormRegistry::mainMenuName());
        QVERIFY(menu);
        auto* repairc = menu->findChild<QAction*>("repairc");
        QVERIFY(repairc);
        repairc->trigger();
    }
    static void checkQuestion(const ScriptedDialogs& dialogs) {
        QVERIFY(!dialogs.shown().empty());
        const auto& q = dialogs.shown().front();
        QCOMPARE(q.text, QStringLiteral("Repair the Ostrel Database?"));
        QCOMPARE(q.title, QStringLiteral("Ostrel Database"));
        QCOMPARE(q.buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(q.defaultButton, 1);
    }
    // Every box after the question: an OK box with the application title.
    static void checkReports(const ScriptedDialogs& dialogs) {
        for (std::size_t i = 1; i < dialogs.shown().size(); ++i) {
            QCOMPARE(dialogs.shown()[i].buttons, Dialogs::Buttons::Ok);
            QCOMPARE(dialogs.shown()[i].title, QStringLiteral("Ostrel Database"));
        }
    }

private slots:
    void cleanup() {
        shell::DatabaseRepair::setEngine({});
        registry().closeAll();
        QApplication::processEvents();
    }

    void answeringNoLeavesTheFileAlone();
    void soundFileIsRepairedAndBackedUp();
    void twoErrorsGiveTwoBoxes();
    void damagedFile_data();
    void damagedFile();
    void busyFile();
    void fileLeftByACrash();
};

void TestRepair::answeringNoLeavesTheFileAlone() {
    TestFolder folder(TestFolder::Contents::Demo);
    const QByteArray before = bytesOf(folder.databasePath());
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::Answer::No);
    int engineRuns = 0;
    shell::DatabaseRepair::setEngine([&](const QString&) {
        ++engineRuns;
        return std::vector<store::Repair::Error>{};
    });
    chooseRepair();
    checkQuestion(dialogs);
    QCOMPARE(dialogs.shown().size(), std::size_t(1));
    QCOMPARE(engineRuns, 0);

    shell::DatabaseRepair::setEngine({});  // the engine's own repair, and No again
    dialogs.clear();
    dialogs.answer(Dialogs::Answer::No);
    chooseRepair();
    QCOMPARE(dialogs.shown().size(), std::size_t(1));
    QCOMPARE(bytesOf(folder.databasePath()), before);
    QVERIFY(!QFile::exists(store::Repair::backupPath(folder.databasePath())));
}

void TestRepair::soundFileIsRepairedAndBackedUp() {
    TestFolder folder(TestFolder::Contents::Demo);
    const int items = folder.count("itemtable");
    const int actions = folder.count("ostreltable");
    QVERIFY(items > 0);
    ScriptedDialogs dialogs;  // Yes, the default
    chooseRepair();
    checkQuestion(dialogs);
    QCOMPARE(dialogs.messages(),
             QStringList({"Repair the Ostrel Database?", "End of repair procedure!"}));
    checkReports(dialogs);
    QCOMPARE(folder.count("itemtable"), items);
    QCOMPARE(folder.count("ostreltable"), actions);

    const QString backup = store::Repair::backupPath(folder.databasePath());
    QVERIFY(QFile::exists(backup));
    store::Connection copy =
        store::RegisterOpener::open(backup, store::Connection::Access::ReadOnly);
    auto st = copy.prepare("select count(*) from itemtable");
    QVERIFY(st->step());
    QCOMPARE(st->value(0).toInt(), items);
}

void TestRepair::twoErrorsGiveTwoBoxes() {
    TestFolder folder(TestFolder::Contents::Demo);
    QString askedFor;
    shell::DatabaseRepair::setEngine([&](const QString& path) {
        askedFor = path;
        return std::vector<store::Repair::Error>{
            {3049, "The database file is damaged: page 7 is never used"},
            {3260, "Couldn't use the database file; it is busy."}};
    });
    ScriptedDialogs dialogs;
    chooseRepair();
    QCOMPARE(askedFor, store::ProgramFolder::path() + "/ostrel.mdb");
    QCOMPARE(dialogs.messages(),
             QStringList({"Repair the Ostrel Database?",
                          "Repair unsuccessful!\rError number: 3049\rThe database file is "
                          "damaged: page 7 is never used",
                          "Repair unsuccessful!\rError number: 3260\rCouldn't use the database "
                          "file; it is busy."}));
    checkReports(dialogs);
    QVERIFY(!dialogs.messages().at(1).contains('\n'));  // lone carriage returns
}

void TestRepair::damagedFile_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("salvaged");  // a new file from the readable rows, the old one kept
    QTest::newRow("overwritten page") << Damage::OverwrittenPage << true;
    // Cut off part way through a page: what its pages still hold is read by this layout.
    QTest::newRow("truncated") << Damage::Truncated << true;
    QTest::newRow("not a database") << Damage::NotADatabase << false;
}

void TestRepair::damagedFile() {
    QFETCH(Damage, damage);
    QFETCH(bool, salvaged);
    TestFolder folder(TestFolder::Contents::Demo);
    const int groups = folder.count("grouptable");
    QByteArray bytes = bytesOf(folder.databasePath());
    QVERIFY(bytes.size() > 8 * 4096);
    switch (damage) {
        case Damage::OverwrittenPage:  // a leaf page in the middle of the scheduled actions
            folder.closeDb();
            test::addActions(folder.databasePath(), 400);
            bytes = test::damage(folder.databasePath(), test::Damage::OverwrittenPage).bytes;
            break;
        case Damage::Truncated:
            bytes.truncate(bytes.size() / 2 + 100);
            break;
        case Damage::NotADatabase:
            bytes = QByteArray("Inventory of the workshop\r\nGauge blocks, micrometers\r\n")
                        .repeated(200);
            break;
    }
    QVERIFY(writeBytes(folder.databasePath(), bytes));

    ScriptedDialogs dialogs;
    chooseRepair();
    checkQuestion(dialogs);
    const QStringList shown = dialogs.messages().mid(1);
    QVERIFY2(!shown.isEmpty(), "the damage is reported");
    QVERIFY(!shown.contains("End of repair procedure!"));
    // A salvage mended the register: its one box is headed as the end of the repair, then says
    // what was damaged and what was kept.
    const QRegularExpression box(
        salvaged ? QStringLiteral("^End of repair procedure!\\rThe database file [^\\r\\n]+ was "
                                  "damaged\\.[^\\r\\n]+$")
                 : QStringLiteral("^Repair unsuccessful!\\rError number: \\d+\\r[^\\r\\n]+$"));
    for (const auto& text : shown) QVERIFY2(box.match(text).hasMatch(), qPrintable(text));
    checkReports(dialogs);
    const QString kept = folder.databasePath() + ".damaged";
    if (!salvaged) {
        QCOMPARE(bytesOf(folder.databasePath()), bytes);  // no worse than before
        QVERIFY(!QFile::exists(kept));
        return;
    }
    // One box: what was recovered, table by table, and where the damaged file is kept.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.front().contains("the damaged file is kept as ostrel.mdb.damaged. Rows "
                                    "recovered: grouptable "),
             qPrintable(shown.front()));
    QVERIFY2(shown.front().contains("may hold changed values"), qPrintable(shown.front()));
    QCOMPARE(bytesOf(kept), bytes);
    folder.closeDb();
    // The groups lie on the first pages, which both damages leave whole.
    QCOMPARE(folder.count("grouptable"), groups);
    auto check = folder.db().prepare("pragma integrity_check");
    QVERIFY(check->step());
    QCOMPARE(check->value(0).toString(), QString("ok"));
}

void TestRepair::busyFile() {
    TestFolder folder(TestFolder::Contents::Demo);
    folder.db().begin();  // another form in the middle of a write
    folder.exec("insert into grouptable (\"group\") values ('Busy')");
    ScriptedDialogs dialogs;
    chooseRepair();
    const QStringList shown = dialogs.messages().mid(1);
    folder.db().rollback();
    QVERIFY2(!shown.isEmpty(), "a busy file is not a success");
    QVERIFY(!shown.contains("End of repair procedure!"));
    for (const auto& text : shown)
        QVERIFY2(text.startsWith("Repair unsuccessful!\rError number: "), qPrintable(text));
}

// A program stopped in the middle of a transaction: the repair undoes its half-written changes, as
// any opening would, then checks and rebuilds the register.
void TestRepair::fileLeftByACrash() {
    TestFolder folder(TestFolder::Contents::Demo);
    const QString path = folder.databasePath();
    const int history = folder.count("historytable");
    QVERIFY(history > 0);
    folder.closeDb();
    QVERIFY(test::crashMidTransaction(path));
    ScriptedDialogs dialogs;
    chooseRepair();
    QCOMPARE(dialogs.messages(),
             QStringList({"Repair the Ostrel Database?", "End of repair procedure!"}));
    QVERIFY(!QFile::exists(path + "-journal"));
    QCOMPARE(folder.count("historytable"), history);
    QCOMPARE(folder.scalar("select count(*) from itemtable where description = 'UNCOMMITTED'"),
             QVariant(0));
}

QTEST_MAIN(TestRepair)
#include "tst_repair.moc"
