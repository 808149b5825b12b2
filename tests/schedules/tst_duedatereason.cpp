// A due date typed into the Schedules grid on a register that keeps corrections asks why: kept
// beside the move's entry when given, nothing written without it.

#include <QtTest>

#include "store/audit/AuditSettings.h"
#include "store/base/ShortDate.h"
#include "tests/schedules/SchedulesFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/forms/GridCells.h"

using namespace ostrel;
using store::ShortDate;

// Types a new due date into the Schedules grid and follows it to the database, once with a reason
// and once with the question cancelled. Today is fixed, the register is filled and corrections are
// switched on before the form opens.
class TestDueDateReason : public QObject {
    Q_OBJECT

private slots:
    // A null date releases the fixed day, which the whole program shares.
    void cleanup() { store::Clock::setToday(QDate()); }
    void aDateTypedInTheGridAsksItsReason_data();
    void aDateTypedInTheGridAsksItsReason();
};

void TestDueDateReason::aDateTypedInTheGridAsksItsReason_data() {
    QTest::addColumn<QString>("reason");  // empty: Cancel
    QTest::newRow("a reason given") << QString("Waiting for the spare seal");
    QTest::newRow("Cancel") << QString();
}

void TestDueDateReason::aDateTypedInTheGridAsksItsReason() {
    QFETCH(QString, reason);
    store::Clock::setToday(test::scheduleToday());
    test::TestFolder folder;
    test::fillDueActions(folder);
    store::AuditSettings::askCorrections(folder.db(), true);
    // Lathe-9 is due seven days after 27 February 2024, a leap year, so on 5 March; the test moves
    // it to 4 March.
    const QString due = test::scheduleToday().addDays(7).toString(Qt::ISODate);
    // Counted after the setup, so only what the move itself writes can change it.
    const int entries = folder.count("audittrail");
    test::ScriptedDialogs dialogs;
    test::SchedulesFormDriver d;
    d.click("weeklybyitem");
    QCOMPARE(d.items().at(1), QStringLiteral("Lathe-9"));
    auto* grid = d.grid();
    d.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.form));
    if (!reason.isEmpty()) dialogs.type(reason);
    QVERIFY(test::typeIntoCell(grid, 1, 6, ShortDate::format(QDate(2024, 3, 4))));
    QTest::keyClick(grid, Qt::Key_Up);  // the line is written as it is left
    QCoreApplication::processEvents();

    // The question comes first in both cases; on Cancel a message follows it.
    QCOMPARE(dialogs.shown().front().text,
             QString("The due date moves from %1 to %2. Reason for the move:")
                 .arg(ShortDate::format(test::scheduleToday().addDays(7)),
                      ShortDate::format(QDate(2024, 3, 4))));
    const QVariant stored =
        folder.scalar("select nextdate from ostreltable where item = 'Lathe-9'");
    if (reason.isEmpty()) {
        // Cancel leaves the stored date, the trail and the reasons untouched, and the cell shows
        // the old date again.
        QCOMPARE(stored.toString(), due);
        QCOMPARE(folder.count("audittrail"), entries);
        QCOMPARE(folder.count("auditreasons"), 0);
        QCOMPARE(dialogs.messages(),
                 QStringList({"The due date was not moved: this register keeps a reason for every "
                              "due date moved by hand."}));
        QCOMPARE(grid->cellText(1, 6), ShortDate::format(test::scheduleToday().addDays(7)));
        return;
    }
    QCOMPARE(stored.toString(), QString("2024-03-04"));
    // The reason points to its trail entry by id, so the join proves they belong together.
    QCOMPARE(folder
                 .scalar("select r.reason || ' / ' || t.tablename || ' / ' || t.op from "
                         "auditreasons r join audittrail t on t.id = r.entry")
                 .toString(),
             reason + " / ostreltable / update");
    QCOMPARE(dialogs.shown().size(), size_t(1));  // the question, and nothing more
}

QTEST_MAIN(TestDueDateReason)
#include "tst_duedatereason.moc"
