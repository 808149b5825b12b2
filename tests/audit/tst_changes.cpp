/*
 * Checks what the Changes window lists for an item, a scheduled action, a done action and a
 * reference record. Each test makes entries through a form or by SQL, then hands the button's
 * click to changesShownBy, which reads the window's grid and closes it. A line's cells run: when,
 * who, through what, the kind of change, field, value before, value after, reason.
 */
#include <QtTest>

#include "audit/ChangesDialog.h"
#include "store/base/ProgramIdentity.h"
#include "store/schema/Schema.h"
#include "tests/actions/OstformFixture.h"
#include "tests/audit/ChangesShown.h"
#include "tests/items/ItemFormDriver.h"
#include "tests/reference/ReferenceFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"

using namespace ostrel;
using test::ItemFormDriver;

using test::changesShownBy;

class TestChanges : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this once before the tests, so the registration is in place before a form's
    // Changes button is clicked.
    void initTestCase() { audit::registerAuditViews(); }
    void itemFormShowsTheItemsTrail();
    void actionFormShowsTheTrailsOfTheScheduledAndTheDoneAction();
    void referenceListShowsTheRecordsTrail();
};

void TestChanges::itemFormShowsTheItemsTrail() {
    test::TestFolder folder;
    test::fillItems(folder, test::fourItems());
    test::ScriptedDialogs dialogs;
    ItemFormDriver d;
    const QString item = d.data()->field("item").toString();
    const QString before = d.data()->field("description").toString();
    d.click("editc");
    d.type("txtFields(1)", "Press, hydraulic");
    d.click("cmdUpdate");

    const QList<QStringList> lines = changesShownBy([&d] { d.click("cmdChanges"); });
    // The item's insert, field by field, then the one field the edit changed.
    const int fields = int(store::Schema::table("itemtable")->fields.size());
    // An insert gives one line for each field of the table and the edit one more: a table of ten
    // fields would show eleven lines.
    QCOMPARE(lines.size(), fields + 1);
    const QString who =
        folder.db().onServer() ? QStringLiteral("postgres") : store::ProgramIdentity::who();
    QCOMPARE(lines.front().mid(1, 5),
             QStringList({who, store::ProgramIdentity::through(), "added", "item", ""}));
    QCOMPARE(lines.front()[6], item);
    // A server session names the form it was made through as well.
    const QString viaForm = store::ProgramIdentity::through() +
                            (folder.db().onServer() ? QStringLiteral(": itemform") : QString());
    // The edit comes last, since the lines run from oldest to newest.
    QCOMPARE(lines.back().mid(1, 6),
             QStringList({who, viaForm, "changed", "description", before, "Press, hydraulic"}));
    QCOMPARE(lines.back()[7], QString());  // no reason: this register asks none
    // When, in the short date form with a four-digit year.
    QVERIFY2(QRegularExpression("^\\d{1,2} \\w{3} \\d{4} \\d{2}:\\d{2}:\\d{2}$")
                 .match(lines.back()[0])
                 .hasMatch(),
             qPrintable(lines.back()[0]));
    QCOMPARE(dialogs.messages(), QStringList({"Record Updated"}));  // the edit, and nothing more
}

void TestChanges::actionFormShowsTheTrailsOfTheScheduledAndTheDoneAction() {
    test::OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-01-10", "2000-02-09");
    f.open();
    f.click("addhis");
    f.type("SSDateCombo1", test::OstformFixture::shown(QDate(2000, 3, 10)));
    f.type("Text4", "Within tolerance");
    f.click("updatec");
    QCOMPARE(f.dialogs.messages(), QStringList{"History File Updated"});

    // The Do Action changed the scheduled action's dates, results and notes (left empty).
    QList<QStringList> lines = changesShownBy([&f] { f.click("changesc"); });
    QStringList changed;
    // Cells 4 to 6 are the field, its value before and its value after. Filtering on the kind
    // leaves out the lines of the action's insert.
    for (const QStringList& l : lines)
        if (l[3] == "changed") changed << l.mid(4, 3).join(' ');
    // The next date is 30 days after the date typed: 10 March gives 9 April. The notes line ends
    // in a space because the value after it is empty.
    QCOMPARE(changed,
             QStringList({"lastdate 2000-01-10 2000-03-10", "nextdate 2000-02-09 2000-04-09",
                          "results old results Within tolerance", "notes old notes "}));

    // The done action: added, field by field.
    QVERIFY(f.showTab("History Details"));
    auto* history = f.get<widgets::DataGrid>("DBGrid3");
    QCOMPARE(history->shownRowCount(), 1);
    const QModelIndex cell = history->model()->index(0, 0);
    // The click makes the done action the grid's current row, the one whose trail is then asked
    // for.
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(cell).center());
    QCOMPARE(history->currentIndex().row(), 0);
    lines = changesShownBy([&f] { f.click("hischangesc"); });
    QCOMPARE(lines.size(), int(store::Schema::table("historytable")->fields.size()));
    QCOMPARE(lines[4].mid(3, 4), QStringList({"added", "results", "", "Within tolerance"}));
}

void TestChanges::referenceListShowsTheRecordsTrail() {
    test::TestFolder folder;
    // Both statements go straight to the file, not through a form, and the trail still holds them.
    folder.exec("insert into periodtable (period, days) values ('Monthly', 30)");
    folder.exec("update periodtable set days = 31 where period = 'Monthly'");
    test::ReferenceFormDriver d("periodform");
    const QList<QStringList> lines = changesShownBy([&d] { d.click("cmdChanges"); });
    QCOMPARE(lines.size(), 3);  // period and days added, then days changed
    QCOMPARE(lines[0].mid(3, 4), QStringList({"added", "period", "", "Monthly"}));
    QCOMPARE(lines[2].mid(3, 4), QStringList({"changed", "days", "30", "31"}));
}

QTEST_MAIN(TestChanges)
#include "tst_changes.moc"
