// The action maintenance window off its main road: whatever way the user leaves a pending row,
// the file holds either the whole action, stored through the due-date rule, or the row as it was.

#include <QAbstractItemView>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QRadioButton>
#include <QtTest>

#include "tests/actions/OstformFixture.h"
#include "tests/support/forms/Assistive.h"

using namespace ostrel;
using test::Assistive;
using test::OstformFixture;
using Answer = widgets::Dialogs::Answer;

// Runs the action form through a scripted fixture and compares the stored row, the history table
// and the messages shown with what they should be. Each data row gets a fixture of its own, which
// is filled before the form is opened, because the form reads the register from then on. A test
// then starts an entry, leaves or completes it in one of several ways, and reads the tables
// directly instead of relying on what the form displays. Dialog answers and hooks are set before
// the click that raises the box, since that click returns only when the box is gone.
class OffRoadTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it made, so the two names must stay in step.
    void doerIsKept_data();
    void doerIsKept();
    void leavingADoneActionStoresNothing_data();
    void leavingADoneActionStoresNothing();
    void pressesDuringABoxAreRefused_data();
    void pressesDuringABoxAreRefused();
    void closeWhileEntering_data();
    void closeWhileEntering();
    void missingRegisterGivesOneMessage();
    void indexOptionsAnswerEveryWayOfChoosing_data();
    void indexOptionsAnswerEveryWayOfChoosing();
    void combosTellWhetherTheyTakeTyping_data();
    void combosTellWhetherTheyTakeTyping();

private:
    // ALPHA-1 first in item order (done by Patel), PUMP-01 second (done by Jones).
    static void fill(OstformFixture& f, const QString& firstPeriod = "Weekly") {
        f.addReferenceLists();
        f.addItem("ALPHA-1");
        f.addItem("PUMP-01");
        // The default Weekly fits the stored dates, 10 March plus 7 days being 17 March. Tests
        // that pass Fortnightly instead count on the update being refused for its period.
        f.addAction("ALPHA-1", "Inspect", firstPeriod, "Smith", "2000-03-10", "2000-03-17",
                    "Patel");
        // Monthly counts as 30 days here: 10 January plus 30 is 9 February.
        f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-01-10", "2000-02-09",
                    "Jones");
    }
    // Asks the registry and not the form pointer, so it can still be called after the form has
    // closed.
    static bool isOpen() { return widgets::FormRegistry::instance().isOpen("ostform"); }
    static bool browsing(OstformFixture& f) {
        // All five signs must agree: no edit pending in the data control, New enabled, Do Action
        // offered, its Update hidden and the results box locked. A form that left the pending
        // state only in part fails here.
        return f.data("Data1")->editMode() == store::DataControl::EditMode::None &&
               f.get("newc")->isEnabled() && f.get("addhis")->isVisibleTo(f.form) &&
               !f.get("updatec")->isVisibleTo(f.form) && !f.get("Text4")->isEnabled();
    }
};

void OffRoadTest::doerIsKept_data() {
    QTest::addColumn<bool>("secondRow");
    QTest::addColumn<bool>("doAction");
    QTest::newRow("first row, Edit then Update") << false << false;
    QTest::newRow("first row, Do Action then Update") << false << true;
    QTest::newRow("second row, Edit then Update") << true << false;
    QTest::newRow("second row, Do Action then Update") << true << true;
}

void OffRoadTest::doerIsKept() {
    QFETCH(bool, secondRow);
    QFETCH(bool, doAction);
    OstformFixture f;
    fill(f);
    f.open();
    if (secondRow) f.move("next");
    const QString item = secondRow ? "PUMP-01" : "ALPHA-1";
    const QString action = secondRow ? "Calibrate" : "Inspect";
    const QString doer = secondRow ? "Jones" : "Patel";

    // Each way in has its own way to store: addhis is finished by updatec, editc by upd.
    f.click(doAction ? "addhis" : "editc");
    QCOMPARE(f.text("DBCombo5"), doer);  // the box open for entry shows who did it last
    // No date is typed in this test, yet the Do Action rows expect success, so they also rely on
    // the date box being filled when the action starts.
    f.click(doAction ? "updatec" : "upd");
    QCOMPARE(f.dialogs.messages(),
             QStringList{doAction ? "History File Updated" : "Record Updated"});
    // The row comes as last date, due date, results, notes, doer, responsible, so index 4 is the
    // doer.
    QCOMPARE(f.actionRow(item, action).value(4).toString(), doer);
    // fill() adds no history, so the only row this query can find is the one just written.
    if (doAction) QCOMPARE(f.folder.scalar("select operative from historytable").toString(), doer);

    // Closing afterwards changes nothing more.
    f.click("exitc");
    QCOMPARE(f.actionRow(item, action).value(4).toString(), doer);
}

void OffRoadTest::leavingADoneActionStoresNothing_data() {
    QTest::addColumn<QString>("firstPeriod");
    QTest::addColumn<QString>("actualDate");
    QTest::addColumn<QString>("way");
    const QString date = OstformFixture::shown(QDate(2000, 3, 14));
    QTest::newRow("empty date, Close") << "Weekly"
                                       << ""
                                       << "exitc";
    // The date is a good one here, so only the period can cause the refusal; in the empty date
    // rows it is the other way round.
    QTest::newRow("period miss, Close") << "Fortnightly" << date << "exitc";
    QTest::newRow("empty date, option Item") << "Weekly"
                                             << ""
                                             << "op1";
    QTest::newRow("period miss, option Action") << "Fortnightly" << date << "op2";
    QTest::newRow("empty date, option Resp by assistive toggle") << "Weekly"
                                                                 << ""
                                                                 << "toggle op3";
}

void OffRoadTest::leavingADoneActionStoresNothing() {
    QFETCH(QString, firstPeriod);
    QFETCH(QString, actualDate);
    QFETCH(QString, way);
    OstformFixture f;
    fill(f, firstPeriod);
    f.open();
    // Taken before anything is typed, as the measure for every later comparison of the row.
    const QVariantList before = f.actionRow("ALPHA-1", "Inspect");

    f.click("addhis");
    f.type("SSDateCombo1", actualDate);
    f.type("Text4", "Out of tolerance");
    f.type("Text5", "Sent back");
    // This update has to fail first: it leaves the action pending with typed text in the boxes,
    // which is the state the test then walks away from.
    f.click("updatec");
    QCOMPARE(f.dialogs.messages(), QStringList{"Date Error Please Retry"});

    // The prefix is seven characters long, so mid(7) turns "toggle op3" into the control name
    // "op3".
    if (way.startsWith("toggle "))
        QVERIFY(Assistive::toggle(f.get(way.mid(7))));
    else
        f.click(way);
    // The whole list is compared again, so a second error or a question on the way out would fail
    // the test.
    QCOMPARE(f.dialogs.messages(), QStringList{"Date Error Please Retry"});
    QCOMPARE(f.actionRow("ALPHA-1", "Inspect"), before);
    QCOMPARE(f.folder.count("historytable"), 0);
    // After Close there is no form left to look at, so the checks on its controls are for the
    // option rows only.
    if (way == "exitc") {
        QVERIFY(!isOpen());
        return;
    }
    // The option left the do-action state: browsing, in the chosen order, the row as stored.
    QVERIFY(browsing(f));
    // The typed "Out of tolerance" is gone from the box and the stored text is back.
    QCOMPARE(f.text("Text4"), QString("old results"));
    // Closing from browsing must not bring the abandoned entry back and store it.
    f.click("exitc");
    QCOMPARE(f.actionRow("ALPHA-1", "Inspect"), before);
}

void OffRoadTest::pressesDuringABoxAreRefused_data() {
    QTest::addColumn<QString>("pressed");  // by assistive technology, while the box is up
    QTest::newRow("the same Update again") << "updatec";
    QTest::newRow("Close") << "exitc";
    QTest::newRow("an index option") << "op2";
}

void OffRoadTest::pressesDuringABoxAreRefused() {
    QFETCH(QString, pressed);
    OstformFixture f;
    fill(f, "Fortnightly");
    f.open();
    const QVariantList before = f.actionRow("ALPHA-1", "Inspect");
    f.click("addhis");
    // The hook runs while the error box is still up, inside the click on updatec below, so it must
    // be in place before that click.
    f.dialogs.whileShown = [&](const test::ScriptedDialogs::Shown&) {
        // Only the first box gets the press. If the press wrongly raised a second box, pressing
        // again from there would nest without end.
        if (f.dialogs.shown().size() > 1) return;
        QWidget* control = f.get(pressed);
        // Toggle is tried only when press is not accepted, so one line serves both the push
        // buttons and the index option.
        QVERIFY(Assistive::press(control) || Assistive::toggle(control));
        QTest::qWait(300);  // the box's own event loop, where the press lands
    };
    f.click("updatec");
    f.dialogs.whileShown = nullptr;
    // Gives a press that was queued and not refused time to take effect before the checks.
    QTest::qWait(50);

    QCOMPARE(f.dialogs.messages(), QStringList{"Date Error Please Retry"});
    QVERIFY(isOpen());
    QVERIFY(f.get("updatec")->isVisibleTo(f.form));  // still doing the action
    QCOMPARE(f.actionRow("ALPHA-1", "Inspect"), before);
    QCOMPARE(f.folder.count("historytable"), 0);
    // The same control works normally once the box is gone, so the refusal does not outlast it.
    f.click("exitc");
    QVERIFY(!isOpen());
    QCOMPARE(f.actionRow("ALPHA-1", "Inspect"), before);
}

void OffRoadTest::closeWhileEntering_data() {
    QTest::addColumn<bool>("editing");  // Edit on ALPHA-1, else Add of a PUMP-01 service
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("actionDate");
    QTest::addColumn<int>("answer");  // to the question, -1 for none asked
    // ALPHA-1's row, or the new row, as the file then holds it (empty: none)
    QTest::addColumn<QStringList>("stored");

    const QString d12 = OstformFixture::shown(QDate(2000, 3, 12));
    // Same order as actionRow() returns: last date, due date, results, notes, doer, responsible.
    const QStringList asBefore{"2000-03-10", "2000-03-17", "old results",
                               "old notes",  "Patel",      "Smith"};
    const int yes = int(Answer::Yes), no = int(Answer::No);
    // 12 March plus 30 days is 11 April. Results, notes and doer stay empty, as the add never
    // fills them.
    QTest::newRow("adding, complete: stored with its due date")
        << false << "Monthly" << d12 << -1
        << QStringList{"2000-03-12", "2000-04-11", "", "", "", "Jones"};
    QTest::newRow("adding, no date, discarded") << false << "Monthly"
                                                << "" << yes << QStringList{};
    QTest::newRow("adding, period miss, discarded")
        << false << "Fortnightly" << d12 << yes << QStringList{};
    QTest::newRow("adding, no date, kept open") << false << "Monthly"
                                                << "" << no << QStringList{};
    // 12 March plus 7 days is 19 March. The responsible person changes from Smith to Jones while
    // the doer stays Patel.
    QTest::newRow("editing, new date: stored with its due date")
        << true << "Weekly" << d12 << -1
        << QStringList{"2000-03-12", "2000-03-19", "old results", "old notes", "Patel", "Jones"};
    QTest::newRow("editing, period miss, discarded")
        << true << "Fortnightly" << d12 << yes << asBefore;
    QTest::newRow("editing, no date, kept open") << true << "Weekly"
                                                 << "" << no << asBefore;
}

void OffRoadTest::closeWhileEntering() {
    QFETCH(bool, editing);
    QFETCH(QString, period);
    QFETCH(QString, actionDate);
    QFETCH(int, answer);
    QFETCH(QStringList, stored);
    OstformFixture f;
    fill(f);
    f.open();

    if (editing) {
        f.click("editc");
    } else {
        f.click("newc");
        f.type("DBCombo1", "PUMP-01");
        f.type("DBCombo2", "Service");
    }
    f.type("DBCombo3", period);
    f.type("DBCombo4", "Jones");
    f.type("text2", actionDate);
    // The answer must be waiting before exitc is clicked, because the question is put during that
    // click. Rows with -1 script none and later check that no box came up.
    if (answer >= 0) f.dialogs.answer(Answer(answer));
    f.click("exitc");

    QStringList row;
    // Values are turned into strings to match the expected list; an action that is not in the
    // table gives an empty list, which equals the empty expectation.
    for (const QVariant& v :
         editing ? f.actionRow("ALPHA-1", "Inspect") : f.actionRow("PUMP-01", "Service"))
        row << v.toString();
    QCOMPARE(row, stored);
    // fill() makes two actions. Only an add that was really stored makes a third; an edit, a
    // discarded add or one still pending leaves two.
    QCOMPARE(f.folder.count("ostreltable"), editing || stored.isEmpty() ? 2 : 3);
    if (answer < 0) {
        QVERIFY(f.dialogs.shown().empty());
        QVERIFY(!isOpen());
        return;
    }
    QCOMPARE(f.dialogs.shown().size(), size_t(1));
    const auto& box = f.dialogs.shown().front();
    QVERIFY2(box.text.startsWith(editing ? "Information missing from one or more fields, Check "
                                           "Item, Dates and frequency."
                                         : "Error In Input, Please check all boxes & Dates"),
             qPrintable(box.text));
    QCOMPARE(box.buttons, widgets::Dialogs::Buttons::YesNo);
    QCOMPARE(box.defaultButton, 2);
    if (answer == int(Answer::Yes)) {
        QVERIFY(!isOpen());
        return;
    }
    // Kept: the entry is still open as it was typed; completing it stores it the usual way.
    QVERIFY(isOpen());
    // Jones was typed and never stored, so seeing it shows that the entry itself survived the
    // question.
    QCOMPARE(f.text("DBCombo4"), QString("Jones"));
    // Only the two "no date" rows get this far, so the date is the one thing still lacking.
    f.type("text2", OstformFixture::shown(QDate(2000, 3, 12)));
    f.click(editing ? "upd" : "savec");
    QCOMPARE(f.dialogs.messages().last(), QString(editing ? "Record Updated" : "Record Saved"));
    // From 12 March the weekly edit falls due on 19 March and the monthly add on 11 April.
    QCOMPARE(
        (editing ? f.actionRow("ALPHA-1", "Inspect") : f.actionRow("PUMP-01", "Service")).mid(0, 2),
        (QVariantList{"2000-03-12", editing ? "2000-03-19" : "2000-04-11"}));
}

void OffRoadTest::missingRegisterGivesOneMessage() {
    OstformFixture f;
    fill(f);
    // Removed after filling and before opening, so the form meets the loss on its first read.
    QVERIFY(f.folder.removeRegister());
    f.open();
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY2(f.dialogs.messages().front().contains("was not found"),
             qPrintable(f.dialogs.messages().front()));
    QVERIFY(isOpen());
    QVERIFY(f.form->isVisible());
    f.click("exitc");
    QVERIFY(!isOpen());
    // Still one message in total: closing a form that has no register adds none.
    QCOMPARE(f.dialogs.messages().size(), 1);
}

void OffRoadTest::indexOptionsAnswerEveryWayOfChoosing_data() {
    QTest::addColumn<bool>("assistive");
    QTest::newRow("mouse") << false;
    QTest::newRow("assistive toggle") << true;
}

void OffRoadTest::indexOptionsAnswerEveryWayOfChoosing() {
    QFETCH(bool, assistive);
    auto choose = [&](OstformFixture& f, const QString& option) {
        if (assistive)
            QVERIFY(Assistive::toggle(f.get(option)));
        else
            f.click(option);
    };
    {
        OstformFixture f;
        fill(f);
        // With this row the two orders are exact opposites. By item it is ALPHA-1, PUMP-01,
        // ZETA-9; by action it is Adjust, Calibrate, Inspect, which is ZETA-9, PUMP-01, ALPHA-1.
        f.addAction("ZETA-9", "Adjust", "Weekly", "Adams", "2000-03-01", "2000-03-08");
        f.open();
        choose(f, "op2");  // by action: Adjust first
        QCOMPARE(f.text("DBCombo1"), QString("ZETA-9"));
        QCOMPARE(f.data("Data1")->index(), QString("actionindex"));
        f.move("next");
        QCOMPARE(f.text("DBCombo1"), QString("PUMP-01"));
        // Chosen while on PUMP-01, the option goes to the first row of its order and does not stay
        // on the current one.
        choose(f, "op1");
        QCOMPARE(f.text("DBCombo1"), QString("ALPHA-1"));
        QCOMPARE(f.data("Data1")->index(), QString("itemindex"));
        QVERIFY(f.dialogs.messages().isEmpty());
    }
    {
        // One choice runs the option once: on an empty table, one "No Records".
        OstformFixture f;
        // Lists but no items or actions, so the table is empty. The single message expected below
        // also means that opening the form says nothing about it.
        f.addReferenceLists();
        f.open();
        choose(f, "op3");
        QCOMPARE(f.dialogs.messages(), QStringList{"No Records"});
        QVERIFY(f.get<QRadioButton>("op3")->isChecked());
    }
}

void OffRoadTest::combosTellWhetherTheyTakeTyping_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<bool>("typing");
    QTest::newRow("Item Ref") << "DBCombo1" << true;
    QTest::newRow("Action, choose only") << "DBCombo2" << false;
    QTest::newRow("Frequency") << "DBCombo3" << true;
    QTest::newRow("Action By, choose only") << "DBCombo5" << false;
}

void OffRoadTest::combosTellWhetherTheyTakeTyping() {
    QFETCH(QString, combo);
    QFETCH(bool, typing);
    OstformFixture f;
    fill(f);
    f.open();
    f.click("editc");
    auto* box = f.get<widgets::LookupCombo>(combo);
    const QAccessible::State state = Assistive::state(box);
    // Exactly one of the two states may be set: a typing combo is editable and not read-only, a
    // choose-only combo the reverse.
    QCOMPARE(bool(state.editable), typing);
    QCOMPARE(bool(state.readOnly), !typing);
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::ComboBox);
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), box->text());
    // Its list drops down for assistive technology as for a click.
    QVERIFY(Assistive::act(box, QAccessibleActionInterface::showMenuAction()));
    QVERIFY(box->view()->isVisible());
    QVERIFY(bool(Assistive::state(box).expanded));
    // Closes the list again so that no popup is open when the fixture goes away.
    box->hidePopup();
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included here, after the class.
QTEST_MAIN(OffRoadTest)
#include "tst_offroad.moc"
