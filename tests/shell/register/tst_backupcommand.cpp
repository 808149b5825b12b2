// Backup Register from the main menu's Menu: the name asked for, the copy written while another
// window holds the register open, and the one message afterwards.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>

#include "shell/RegisterShellForms.h"
#include "shell/register/RegisterBackupCommand.h"
#include "store/base/Clock.h"
#include "store/engine/Connection.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/RegisterOpener.h"
#include "tests/support/doubles/RecordedProgress.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/DamagedFile.h"
#include "tests/support/registers/FileBytes.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/FileDialogs.h"
#include "widgets/seams/Pointer.h"

using namespace ostrel;
using test::ScriptedDialogs;
using test::TestFolder;
using widgets::FileDialogs;
using widgets::FormRegistry;

class TestBackupCommand : public QObject {
    Q_OBJECT

    QString caption_;
    QString suggested_;

    // Chooses Menu, Backup Register… on a freshly opened main menu; the file picker answers
    // `answer`.
    void chooseBackup(const QString& answer) {
        FileDialogs::install(
            [this, answer](const QString& caption, const QString& suggested, const QString&) {
                caption_ = caption;
                suggested_ = suggested;
                return answer;
            });
        auto& registry = FormRegistry::instance();
        registry.closeAll();
        registry.clearFactories();
        shell::registerShellForms(registry);
        widgets::Form* menu = registry.show(FormRegistry::mainMenuName());
        QVERIFY(menu);
        auto* backupc = menu->findChild<QAction*>("backupc");
        QVERIFY(backupc);
        QCOMPARE(backupc->text(), QString("&Backup Register…"));
        // After the existing items of the Menu.
        auto* menuMenu = menu->findChild<QMenu*>("menu");
        QVERIFY(menuMenu);
        const auto actions = menuMenu->actions();
        QCOMPARE(actions.size(), 5);  // Help, About, Repair, Verify Audit Trail, Backup
        QCOMPARE(actions.last(), backupc);
        backupc->trigger();
    }

private slots:
    void cleanup() {
        FileDialogs::install({});
        FormRegistry::instance().closeAll();
        store::Clock::setToday(QDate());
    }

    void writesTheCopyWhileTheRegisterIsOpen() {
        TestFolder folder(TestFolder::Contents::Demo);
        store::Clock::setToday(QDate(2024, 2, 29));
        store::Connection other =
            store::RegisterOpener::open(folder.databasePath());  // another window's handle
        other.execute("insert into grouptable (\"group\") values ('Balances')");
        ScriptedDialogs dialogs;
        test::RecordedProgress progress;
        const QString target = folder.path() + "/monday.mdb";
        chooseBackup(target);
        // The copy was written beside the windows, with a word of what was being done, and the
        // progress was gone by the message.
        const auto shownProgress = progress.shown();
        QCOMPARE(int(shownProgress.size()), 1);
        QCOMPARE(shownProgress[0].stages,
                 QStringList{"Backing up the register to " + target + "…"});
        QVERIFY(!shownProgress[0].job.cancellable);
        QVERIFY(shownProgress[0].closed);
        QCOMPARE(caption_, QString("Backup Register"));
        QCOMPARE(suggested_, folder.path() + "/ostrel-backup-2024-02-29.mdb");
        QCOMPARE(dialogs.messages(), QStringList{"The register was backed up to " + target + "."});
        QCOMPARE(dialogs.shown().front().title, QString("Ostrel Database"));
        QCOMPARE(widgets::Pointer::shape(), widgets::Pointer::Shape::Default);
        store::Connection copy = store::RegisterOpener::open(target);
        auto st = copy.prepare("select count(*) from grouptable where \"group\" = 'Balances'");
        QVERIFY(st->step());
        QCOMPARE(st->value(0).toInt(), 1);
    }

    // An installed program keeps its register in the user's hidden data folder: the copy is
    // offered in the user's documents folder instead.
    void aRegisterInTheUsersDataFolderIsBackedUpToDocuments() {
        QStandardPaths::setTestModeEnabled(true);
        const QString data = store::ProgramFolder::userDataPath();
        QVERIFY(QDir().mkpath(data));
        TestFolder folder(TestFolder::Contents::Demo);
        QFile::remove(data + "/ostrel.mdb");
        QVERIFY(QFile::copy(folder.databasePath(), data + "/ostrel.mdb"));
        store::ProgramFolder::setRegister(data + "/ostrel.mdb");
        store::Clock::setToday(QDate(2024, 2, 29));
        ScriptedDialogs dialogs;
        chooseBackup(QString());
        store::ProgramFolder::setRegister(QString());
        QFile::remove(data + "/ostrel.mdb");
        QStandardPaths::setTestModeEnabled(false);
        QCOMPARE(QFileInfo(suggested_).fileName(), QString("ostrel-backup-2024-02-29.mdb"));
        QCOMPARE(QFileInfo(suggested_).absolutePath(),
                 QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                     .absoluteFilePath());
    }

    void cancelWritesNothing() {
        TestFolder folder(TestFolder::Contents::Demo);
        ScriptedDialogs dialogs;
        chooseBackup(QString());
        QVERIFY(dialogs.shown().empty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"ostrel.mdb"});
    }

    void anExistingFileIsRefusedWithOneMessage() {
        TestFolder folder(TestFolder::Contents::Demo);
        ScriptedDialogs dialogs;
        const QString target = folder.path() + "/taken.mdb";
        QVERIFY(test::writeFile(target, "taken"));
        chooseBackup(target);
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY2(dialogs.messages().first().startsWith("The register was not backed up: "),
                 qPrintable(dialogs.messages().first()));
        QVERIFY(dialogs.messages().first().contains("already exists"));
        QCOMPARE(widgets::Pointer::shape(), widgets::Pointer::Shape::Default);
        QCOMPARE(test::bytesOf(target), QByteArray("taken"));
    }

    // A register whose pages are damaged, or whose rows another program wrote past the rules, is
    // not copied: the message names the register, not the copy, and points to Repair Database;
    // the engine's own words stay off its first line. The register is left as it was.
    void aRegisterThatFailsItsCheckPointsToRepair_data() {
        QTest::addColumn<bool>("damaged");  // else: rows that break the rules
        QTest::addColumn<QString>("says");
        QTest::newRow("damaged page")
            << true
            << "itself is damaged. Choose Menu, Repair Database to repair it, then back it up "
               "again.";
        QTest::newRow("rows that break the rules")
            << false
            << "holds rows that break its rules, written by another program. Choose Menu, "
               "Repair Database to set it right, then back it up again.";
    }

    void aRegisterThatFailsItsCheckPointsToRepair() {
        QFETCH(bool, damaged);
        QFETCH(QString, says);
        TestFolder folder(TestFolder::Contents::Demo);
        const QString path = folder.databasePath();
        folder.closeDb();
        if (damaged) {
            test::addActions(path, 3000);
            test::damage(path, test::Damage::OverwrittenPage);
        } else {
            const auto wrote = test::sqliteTool(
                path,
                "pragma ignore_check_constraints = on; update ostreltable set nextdate = "
                "'notadate' where rowid = (select min(rowid) from ostreltable)");
            QVERIFY2(wrote.exitCode == 0, qPrintable(wrote.err));
        }
        const QByteArray register_ = test::bytesOf(path);
        ScriptedDialogs dialogs;
        const QString target = folder.path() + "/copy.mdb";
        chooseBackup(target);
        QCOMPARE(dialogs.messages().size(), 1);
        const QStringList lines = dialogs.messages().first().split('\n');
        QCOMPARE(lines.first(),
                 "The register was not backed up: the register " + path + " " + says);
        QVERIFY2(!lines.first().contains("copy") && !lines.first().contains("***"),
                 qPrintable(lines.first()));
        QCOMPARE(widgets::Pointer::shape(), widgets::Pointer::Shape::Default);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(test::bytesOf(path), register_);
    }
};

QTEST_MAIN(TestBackupCommand)
#include "tst_backupcommand.moc"
