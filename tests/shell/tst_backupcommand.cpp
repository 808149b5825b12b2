// Backup Register from the main menu's Menu: the name asked for, the copy written while another
// window holds the register open, and the one message afterwards.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

#include "shell/RegisterBackupCommand.h"
#include "shell/RegisterShellForms.h"
#include "store/Clock.h"
#include "store/Connection.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFolder.h"
#include "widgets/FileDialogs.h"
#include "widgets/Form.h"
#include "widgets/FormRegistry.h"
#include "widgets/Pointer.h"

using namespace ostrel;
using test::ScriptedDialogs;
using test::TestFolder;
using widgets::FileDialogs;
using widgets::FormRegistry;

class TestBackupCommand : public QObject {
    Q_OBJECT

    QString caption_;
    // The file name offered to the user, with the folder and the day in it.
    QString suggested_;

    // Chooses Menu, Backup Register… on a freshly opened main menu; the file picker answers
    // `answer`.
    void chooseBackup(const QString& answer) {
        // The picker holds a pointer to this object and stays installed after the call, until
        // cleanup() replaces it with an empty one.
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
        // A failed check here leaves only this helper. The calling test goes on, but is already
        // marked as failed.
        QVERIFY(menu);
        auto* backupc = menu->findChild<QAction*>("backupc");
        QVERIFY(backupc);
        QCOMPARE(backupc->text(), QString("&Backup Register…"));
        // After the existing items of the Menu.
        auto* menuMenu = menu->findChild<QMenu*>("menu");
        QVERIFY(menuMenu);
        const auto actions = menuMenu->actions();
        // Count and last place are both fixed, so another entry in the Menu means changing these
        // lines too.
        QCOMPARE(actions.size(), 4);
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
        // The fixed day shows up in the suggested name as year, month and day:
        // ostrel-backup-2024-02-29.mdb.
        store::Clock::setToday(QDate(2024, 2, 29));
        store::Connection other(folder.databasePath());  // another window's handle
        // Written through the second connection, which stays open during the backup. The row must
        // be found in the copy, so a copy made without the latest changes fails.
        other.execute("insert into grouptable (\"group\") values ('Balances')");
        ScriptedDialogs dialogs;
        // Unlike the suggested name, so the test shows that the copy goes where the user chose.
        const QString target = folder.path() + "/monday.mdb";
        chooseBackup(target);
        QCOMPARE(caption_, QString("Backup Register"));
        QCOMPARE(suggested_, folder.path() + "/ostrel-backup-2024-02-29.mdb");
        QCOMPARE(dialogs.messages(), QStringList{"The register was backed up to " + target + "."});
        QCOMPARE(dialogs.shown().front().title, QString("Ostrel Database"));
        // The arrow must be back once the command is over; the refused backups below check the
        // same.
        QCOMPARE(widgets::Pointer::shape(), widgets::Pointer::Shape::Default);
        store::Connection copy(target);
        // "group" is an SQL keyword and needs its quotes as a column name.
        auto st = copy.prepare("select count(*) from grouptable where \"group\" = 'Balances'");
        QVERIFY(st->step());
        QCOMPARE(st->value(0).toInt(), 1);
    }

    void cancelWritesNothing() {
        TestFolder folder(TestFolder::Contents::Demo);
        ScriptedDialogs dialogs;
        // A null string is the picker's answer when the user cancels: no message follows and no
        // file is added.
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
        // The old content must survive the refusal byte for byte; the message alone would not show
        // that.
        QCOMPARE(test::bytesOf(target), QByteArray("taken"));
    }
};

QTEST_MAIN(TestBackupCommand)
#include "tst_backupcommand.moc"
