// Action entry: Save and Update with the due-date rule, their failures leaving the row pending,
// Find, Del and the index options.

#include <QRadioButton>
#include <QtTest>

#include "tests/actions/OstformFixture.h"

using namespace ostrel;
using test::OstformFixture;
using M = store::DataControl::EditMode;

// Works the entry buttons of the action window and checks both sides of each step: the rows in the
// database, and the window's fields, enabled buttons, edit mode and messages. A row is opened with
// newc or editc, filled by typing, and committed with savec or upd; a refused commit leaves the
// row open, so the same button can be pressed again once the field is corrected. Other tests cover
// searching, deleting and the sort options, which change the current row. Every test has its own
// fixture and must put its rows in before opening the window, and answers to message boxes are
// scripted before the click that brings them up.
class EntryTest : public QObject {
    Q_OBJECT

private slots:
    void saveFailsThenSucceeds_data();
    void saveFailsThenSucceeds();
    void updateFailsThenSucceeds_data();
    void updateFailsThenSucceeds();
    void commitsRebuildTheOverdueList_data();
    void commitsRebuildTheOverdueList();
    void overdueListWaitsForTheBox();
    void editWithoutRows();
    void find_data();
    void find();
    void findKeepsTheMarkButWalksByItem();
    void deleteAsksFirst();
    void deleteTheLastRowLeavesNone();
    void indexOptions();
    void indexOptionWithoutRows();

private:
    // The actions are added out of item order, so a list in order must come from sorting. The
    // three sort orders all differ: by item ALPHA-1, PUMP-01, ZETA-9; by action ZETA-9, ALPHA-1,
    // PUMP-01; by responsibility PUMP-01, ZETA-9, ALPHA-1. Of the next dates, just that of ZETA-9,
    // 2 March, counts as overdue on the fixture's day.
    static void fill(OstformFixture& f) {
        f.addReferenceLists();
        for (const char* i : {"ALPHA-1", "PUMP-01", "ZETA-9"}) f.addItem(i);
        f.addAction("PUMP-01", "Service", "Monthly", "Jones", "2000-03-01", "2000-03-31");
        f.addAction("ALPHA-1", "Inspect", "Weekly", "Smith", "2000-03-10", "2000-03-17");
        f.addAction("ZETA-9", "Calibrate", "Monthly", "Patel", "2000-02-01", "2000-03-02");
    }
};

// Each row spoils a single field and names that field with the value that puts it right, so the
// second Save differs from the first in nothing else.
void EntryTest::saveFailsThenSucceeds_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("actionDate");
    QTest::addColumn<QString>("fixField");
    QTest::addColumn<QString>("fixValue");
    const QString date = OstformFixture::shown(QDate(2000, 2, 28));
    QTest::newRow("empty action date") << "Monthly"
                                       << ""
                                       << "text2" << date;
    QTest::newRow("unknown frequency") << "Fortnightly" << date << "DBCombo3"
                                       << "Monthly";
    QTest::newRow("unreadable date") << "Monthly"
                                     << "31/31/31x"
                                     << "text2" << date;
}

void EntryTest::saveFailsThenSucceeds() {
    QFETCH(QString, frequency);
    QFETCH(QString, actionDate);
    QFETCH(QString, fixField);
    QFETCH(QString, fixValue);
    OstformFixture f;
    fill(f);
    f.open();

    f.click("newc");
    QCOMPARE(f.text("DBCombo1"), QString());
    QCOMPARE(f.form->focusWidget(), f.get("DBCombo1"));
    // The apostrophe would end a quoted text in SQL, so saving and finding this item again shows
    // that the name gets through whole.
    f.type("DBCombo1", "NEW'ONE");
    f.type("DBCombo2", "Calibrate");
    f.type("DBCombo3", frequency);
    f.type("DBCombo4", "Smith");
    f.type("text2", actionDate);
    f.click("savec");
    QCOMPARE(f.dialogs.messages(), QStringList{"Error In Input, Please check all boxes & Dates"});
    QCOMPARE(f.folder.count("ostreltable"), 3);
    // The mode is still AddNew, so the next Save adds the pending row and does not change an
    // existing one.
    QCOMPARE(f.data("Data1")->editMode(), M::AddNew);
    QVERIFY(f.get("savec")->isEnabled());
    QVERIFY(f.get("DBCombo1")->isEnabled());
    QCOMPARE(f.text("DBCombo1"), QString("NEW'ONE"));  // what was entered is still there

    // The list of messages grows with each box, so it is emptied for the next comparison to see
    // just the new one.
    f.dialogs.clear();
    // The other fields are not typed again; the second Save depends on the failed one having kept
    // them.
    f.type(fixField, fixValue);
    f.click("savec");
    QCOMPARE(f.dialogs.messages(), QStringList{"Record Saved"});
    QCOMPARE(f.folder.count("ostreltable"), 4);
    // 28 February 2000 and 30 days: 29 March, the leap day counted.
    QCOMPARE(f.actionRow("NEW'ONE", "Calibrate").mid(0, 2),
             (QVariantList{"2000-02-28", "2000-03-29"}));
    QCOMPARE(f.data("Data1")->editMode(), M::None);
    QCOMPARE(f.text("DBCombo1"), QString("NEW'ONE"));  // the saved row is current
    // Text8 shows the next date worked out on saving, which was not typed anywhere.
    QCOMPARE(f.text("Text8"), f.shown(QDate(2000, 3, 29)));
    QVERIFY(!f.get("DBCombo1")->isEnabled());
}

void EntryTest::updateFailsThenSucceeds_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("right");
    QTest::newRow("empty action date") << "text2"
                                       << "" << OstformFixture::shown(QDate(2000, 3, 10));
    QTest::newRow("unknown frequency") << "DBCombo3"
                                       << "Fortnightly"
                                       << "Weekly";
}

void EntryTest::updateFailsThenSucceeds() {
    QFETCH(QString, field);
    QFETCH(QString, wrong);
    QFETCH(QString, right);
    OstformFixture f;
    fill(f);
    f.open();
    QCOMPARE(f.text("DBCombo1"), QString("ALPHA-1"));
    // Kept to show below that the failed Update changed nothing in the stored row.
    const QVariantList before = f.actionRow("ALPHA-1", "Inspect");

    f.click("editc");
    // A valid change made beside the wrong one. It must be missing from the row after the failure
    // and present after the success, which shows that the fields are stored together.
    f.type("DBCombo4", "Patel");
    f.type(field, wrong);
    f.click("upd");
    QCOMPARE(f.dialogs.messages(),
             QStringList{
                 "Information missing from one or more fields, Check Item, Dates and frequency."});
    QCOMPARE(f.actionRow("ALPHA-1", "Inspect"), before);
    QCOMPARE(f.data("Data1")->editMode(), M::Edit);
    QVERIFY(f.get("upd")->isEnabled());
    // While the edit is pending no new row can be begun, so the entries cannot be lost that way.
    QVERIFY(!f.get("newc")->isEnabled());

    f.dialogs.clear();
    f.type(field, right);
    f.click("upd");
    QCOMPARE(f.dialogs.messages(), QStringList{"Record Updated"});
    // 10 March and a week, or the stored 10 March with the corrected Weekly.
    const QVariantList after = f.actionRow("ALPHA-1", "Inspect");
    QCOMPARE(after.value(0).toString(), QString("2000-03-10"));
    QCOMPARE(after.value(1).toString(), QString("2000-03-17"));
    QCOMPARE(after.value(5).toString(), QString("Patel"));
    QCOMPARE(f.text("DBCombo1"), QString("ALPHA-1"));
    QCOMPARE(f.data("Data1")->editMode(), M::None);
}

void EntryTest::commitsRebuildTheOverdueList_data() {
    QTest::addColumn<QString>("start");   // the button that opens the row
    QTest::addColumn<QString>("commit");  // the button that commits it
    QTest::addColumn<QString>("listed");  // the row now overdue
    QTest::newRow("Save of a new row") << "newc"
                                       << "savec"
                                       << "NEW-1|Calibrate";
    QTest::newRow("Update of the current row") << "editc"
                                               << "upd"
                                               << "ALPHA-1|Inspect";
}

// A committed row done a fortnight ago with a weekly period is overdue at once.
void EntryTest::commitsRebuildTheOverdueList() {
    QFETCH(QString, start);
    QFETCH(QString, commit);
    QFETCH(QString, listed);
    OstformFixture f;
    fill(f);
    f.open();
    QCOMPARE(f.grid("DBGrid5"), QStringList{"ZETA-9|Calibrate"});

    f.click(start);
    // A new row starts with empty fields, while editc opens ALPHA-1 with its item, action and
    // person already there.
    if (start == "newc") {
        f.type("DBCombo1", "NEW-1");
        f.type("DBCombo2", "Calibrate");
        f.type("DBCombo4", "Smith");
    }
    f.type("DBCombo3", "Weekly");
    // Weekly from 1 March gives 8 March, which is past on the fixture's day. ALPHA-1 was due on 17
    // March before and so was not in the list.
    f.type("text2", f.shown(QDate(2000, 3, 1)));
    f.click(commit);
    QCOMPARE(f.dialogs.messages().size(), 1);
    QCOMPARE(f.data("Data1")->editMode(), M::None);
    const QStringList overdue = f.grid("DBGrid5");
    // Compared as sets, because the test is about which rows are listed and not about their order.
    QCOMPARE(QSet<QString>(overdue.begin(), overdue.end()),
             (QSet<QString>{"ZETA-9|Calibrate", listed}));
    QVERIFY(f.data("Data10")->recordSource().endsWith(QStringLiteral(");")));
}

// While "Record Updated" is up, its own event loop runs: the overdue list, which showed the row
// written, is not rebuilt under it, only once it is answered.
void EntryTest::overdueListWaitsForTheBox() {
    OstformFixture f;
    fill(f);
    f.open();
    QCOMPARE(f.grid("DBGrid5"), QStringList{"ZETA-9|Calibrate"});
    f.move("last");
    f.click("editc");
    // Monthly from 10 March gives 9 April, so ZETA-9, the one row in the overdue list, should drop
    // out of it.
    f.type("text2", f.shown(QDate(2000, 3, 10)));
    QStringList whileUp;
    // Runs while the box is up. The wait lets events be handled, so a rebuild queued too early
    // would take place here and show in the list that is read next.
    f.dialogs.whileShown = [&](const test::ScriptedDialogs::Shown&) {
        QTest::qWait(100);
        whileUp = f.grid("DBGrid5");
    };
    f.click("upd");
    // The callback refers to local variables of this test, so it is removed as soon as it has
    // served.
    f.dialogs.whileShown = nullptr;
    QCOMPARE(f.dialogs.messages(), QStringList{"Record Updated"});
    QCOMPARE(whileUp, QStringList{"ZETA-9|Calibrate"});
    // The rebuild comes after the click has returned, so the event loop needs a moment before the
    // list is read again.
    QTest::qWait(50);
    QCOMPARE(f.grid("DBGrid5"), QStringList());
}

void EntryTest::editWithoutRows() {
    OstformFixture f;
    f.addReferenceLists();
    f.open();
    f.click("editc");
    QCOMPARE(f.dialogs.messages(), QStringList{"No Records"});
    QVERIFY(f.get("editc")->isEnabled());
    QVERIFY(!f.get("upd")->isEnabled());
    // The navigator still being enabled shows that the window did not go into editing: with no row
    // there is nothing to edit, and the user must not be locked in.
    QVERIFY(f.get("Data1Navigator")->isEnabled());
    QVERIFY(!f.get("DBCombo1")->isEnabled());
}

// The expected items fit a search for the first one that does not sort before the answer: P leads
// to PUMP-01, an empty answer to ALPHA-1, and ZZZ, which sorts after ZETA-9, to no row.
void EntryTest::find_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("item");
    QTest::newRow("cancelled") << ""
                               << "ALPHA-1";
    QTest::newRow("a prefix") << "P"
                              << "PUMP-01";
    QTest::newRow("an exact item") << "ZETA-9"
                                   << "ZETA-9";
    QTest::newRow("after every item") << "ZZZ"
                                      << "";
}

void EntryTest::find() {
    QFETCH(QString, answer);
    QFETCH(QString, item);
    OstformFixture f;
    fill(f);
    f.open();
    // Starts from ZETA-9, so that arriving at ALPHA-1 after a cancelled box is a real move and not
    // the opening position.
    f.move("last");
    // Without a scripted answer the box counts as cancelled.
    if (!answer.isEmpty()) f.dialogs.type(answer);
    f.click("findc");
    QCOMPARE(f.dialogs.shown().size(), size_t(1));
    const auto& box = f.dialogs.shown().front();
    QVERIFY(box.isInput);
    QCOMPARE(box.text, QString());
    QCOMPARE(box.title, QString("Ostrel Database"));
    QCOMPARE(box.defaultText, QString());
    QCOMPARE(f.text("DBCombo1"), item);
    // An empty expected item stands for no current row, as after a search beyond the last item.
    QCOMPARE(f.data("Data1")->hasCurrentRow(), !item.isEmpty());
}

void EntryTest::findKeepsTheMarkButWalksByItem() {
    OstformFixture f;
    fill(f);
    f.open();
    f.click("op2");  // by action: Calibrate (ZETA-9), Inspect (ALPHA-1), Service (PUMP-01)
    QCOMPARE(f.text("DBCombo1"), QString("ZETA-9"));
    f.dialogs.type("A");
    f.click("findc");
    QCOMPARE(f.text("DBCombo1"), QString("ALPHA-1"));
    f.move("next");
    QCOMPARE(f.text("DBCombo1"), QString("PUMP-01"));
    // The search moves the current row but leaves the chosen option marked.
    QVERIFY(f.get<QRadioButton>("op2")->isChecked());
}

void EntryTest::deleteAsksFirst() {
    OstformFixture f;
    fill(f);
    f.addHistory("ALPHA-1", "Inspect", "2000-03-10");
    f.open();
    f.click("deletec");  // the default answer is Cancel
    QCOMPARE(f.dialogs.shown().size(), size_t(1));
    // A reference into the list of boxes shown, so it is read before the next click adds another
    // box to that list.
    const auto& box = f.dialogs.shown().front();
    QCOMPARE(box.text, QString("O.K. to Delete?"));
    QCOMPARE(box.title, QString("DELETE"));
    QCOMPARE(box.buttons, widgets::Dialogs::Buttons::OkCancel);
    // Buttons are counted from 1, so 2 is Cancel and an unconsidered Enter deletes nothing.
    QCOMPARE(box.defaultButton, 2);
    QCOMPARE(f.folder.count("ostreltable"), 3);

    // The answer has to be set beforehand, because the box opens and closes within the click.
    f.dialogs.answer(widgets::Dialogs::Answer::Ok);
    f.click("deletec");
    QCOMPARE(f.folder.count("ostreltable"), 2);
    QCOMPARE(f.text("DBCombo1"), QString("PUMP-01"));  // the next in item order
    QCOMPARE(f.folder.count("historytable"), 1);       // its history stays
}

void EntryTest::deleteTheLastRowLeavesNone() {
    OstformFixture f;
    fill(f);
    f.open();
    f.move("last");
    f.dialogs.answer(widgets::Dialogs::Answer::Ok);
    f.click("deletec");
    QCOMPARE(f.folder.count("ostreltable"), 2);
    // Deleting the last row does not step back to the one before it: the window is left with no
    // current row and empty fields, though two rows remain.
    QVERIFY(!f.data("Data1")->hasCurrentRow());
    QCOMPARE(f.text("DBCombo1"), QString());
    QCOMPARE(f.dialogs.messages(), QStringList{"O.K. to Delete?"});

    // Del again with nothing current: the deletion fails with its message.
    f.dialogs.answer(widgets::Dialogs::Answer::Ok);
    f.click("deletec");
    // The question is in the list as well, so the failure is looked for as the latest message.
    QCOMPARE(f.dialogs.messages().last(), QString("No Records"));
    QCOMPARE(f.folder.count("ostreltable"), 2);
}

void EntryTest::indexOptions() {
    OstformFixture f;
    fill(f);
    f.open();
    // The window opens in item order with no option marked, although op1 stands for that same
    // order.
    for (const char* o : {"op1", "op2", "op3"}) QVERIFY(!f.get<QRadioButton>(o)->isChecked());
    // Choosing an option also goes to the first row of its order, whichever row was current
    // before.
    f.click("op3");  // by responsibility: Jones, Patel, Smith
    QCOMPARE(f.text("DBCombo1"), QString("PUMP-01"));
    f.move("next");
    QCOMPARE(f.text("DBCombo1"), QString("ZETA-9"));
    f.click("op2");  // by action: Calibrate, Inspect, Service
    QCOMPARE(f.text("DBCombo1"), QString("ZETA-9"));
    f.move("next");
    QCOMPARE(f.text("DBCombo1"), QString("ALPHA-1"));
    f.click("op1");
    QCOMPARE(f.text("DBCombo1"), QString("ALPHA-1"));
    f.move("next");
    QCOMPARE(f.text("DBCombo1"), QString("PUMP-01"));
    QVERIFY(f.dialogs.messages().isEmpty());
}

void EntryTest::indexOptionWithoutRows() {
    OstformFixture f;
    f.addReferenceLists();
    f.open();
    f.click("op2");
    QCOMPARE(f.dialogs.messages(), QStringList{"No Records"});
    // The option stays marked although there was no row to sort; the message alone tells the user.
    QVERIFY(f.get<QRadioButton>("op2")->isChecked());
}

// The generated main runs all the slots above, or just those named on the command line, which
// works because no test relies on another.
QTEST_MAIN(EntryTest)
#include "tst_entry.moc"
