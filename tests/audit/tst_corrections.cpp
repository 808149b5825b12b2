#include <QtTest>

#include "store/audit/AuditSettings.h"
#include "tests/actions/OstformFixture.h"
#include "tests/support/forms/GridCells.h"

using namespace ostrel;

// A register that keeps its done actions as they were done: the History grid's edit is refused
// with a message that points to Correct..., which stores a correction beside the original.
class TestCorrections : public QObject {
    Q_OBJECT

private slots:
    void doneActionsAreCorrectedBesideThemselves();
};

void TestCorrections::doneActionsAreCorrectedBesideThemselves() {
    test::OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-02-09", "2000-03-10");
    f.addHistory("PUMP-01", "Calibrate", "2000-01-10");
    f.addHistory("PUMP-01", "Calibrate", "2000-02-09");
    store::AuditSettings::askCorrections(f.folder.db(), true);
    const qint64 first = f.folder.scalar("select min(id) from historytable").toLongLong();
    f.open();
    QVERIFY(f.showTab("History Details"));
    auto* history = f.get<widgets::DataGrid>("DBGrid3");
    QCOMPARE(history->shownRowCount(), 2);

    // An edit in place: written as the grid leaves the row, and refused.
    QVERIFY(test::typeIntoCell(history, 0, 4, "Edited in place"));
    history->setCurrentIndex(history->model()->index(1, 4));
    QTRY_VERIFY(!f.dialogs.messages().isEmpty());
    QVERIFY2(f.dialogs.messages().join(' ').contains("Correct..."),
             qPrintable(f.dialogs.messages().join(' ')));
    QCOMPARE(f.folder
                 .scalar("select count(*) from historytable where results = 'Edited in "
                         "place'")
                 .toInt(),
             0);

    // Correct...: the corrected results and the reason asked for, a new row beside the original.
    f.dialogs.clear();
    history->setCurrentIndex(history->model()->index(0, 0));
    f.dialogs.type("Within tolerance");
    f.dialogs.type("Results typed against the wrong gauge");
    f.click("hiscorrectc");
    QCOMPARE(f.dialogs.messages(),
             QStringList({"Correction stored; the original is kept beside it."}));
    QCOMPARE(f.folder.count("historytable"), 3);
    QCOMPARE(f.folder.scalar("select results from historytable where id = ?", {first}).toString(),
             QString());
    QCOMPARE(f.folder
                 .scalar("select h.results || ' / ' || h.\"date\" || ' / ' || c.reason from "
                         "historycorrections c join historytable h on h.id = c.correction "
                         "where c.supersedes = ?",
                         {first})
                 .toString(),
             QString("Within tolerance / 2000-01-10 / Results typed against the wrong gauge"));
    QCOMPARE(history->shownRowCount(), 3);

    // Without a reason nothing is stored.
    f.dialogs.clear();
    history->setCurrentIndex(history->model()->index(1, 0));
    f.dialogs.type("Out of tolerance");
    f.click("hiscorrectc");
    QCOMPARE(f.dialogs.messages(),
             QStringList({"A correction needs its reason: nothing was stored."}));
    QCOMPARE(f.folder.count("historytable"), 3);
}

QTEST_MAIN(TestCorrections)
#include "tst_corrections.moc"
