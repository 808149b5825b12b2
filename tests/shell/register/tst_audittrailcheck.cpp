/*
 * Runs the audit trail check twice on a demo register: once untouched, when the message must say
 * that register and trail agree, and once after a change the trail did not record, when it must
 * name the table and the row. Each run has to show exactly one message.
 */
#include <QtTest>

#include "shell/register/AuditTrailCheck.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;

// Verify Audit Trail of the main menu, on the register the program uses.
class TestAuditTrailCheck : public QObject {
    Q_OBJECT

private slots:
    void tellsWhetherTheRegisterIsAsItsTrailSays();
};

void TestAuditTrailCheck::tellsWhetherTheRegisterIsAsItsTrailSays() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    {
        test::ScriptedDialogs dialogs;
        shell::AuditTrailCheck::run();
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY2(dialogs.messages().front().startsWith("The register is as its audit trail says."),
                 qPrintable(dialogs.messages().front()));
    }
    // The second half switches off triggers in the register's file, so it applies only to a file
    // register; on a server the test ends after the first check.
    if (folder.db().onServer()) return;
    // An item changed with the file's triggers off.
    folder.db().file()->setTriggers(false);
    folder.exec("update itemtable set description = 'Unrecorded' where id = 2");
    folder.closeDb();
    test::ScriptedDialogs dialogs;
    shell::AuditTrailCheck::run();
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY2(dialogs.messages().front().contains("Row 2 of the table itemtable is not as the audit "
                                                 "trail says"),
             qPrintable(dialogs.messages().front()));
}

QTEST_MAIN(TestAuditTrailCheck)
#include "tst_audittrailcheck.moc"
