// The whole program from the main menu: which form each button opens and whether the main menu
// stays, the forms' own way back, a second press, help from every window, Exit, and one overdue
// action followed from the action form into the schedules and a report.

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QtTest>

#include "tests/app/ProgramDriver.h"
#include "tests/reports/RecordingViewer.h"

using namespace ostrel;
using test::ProgramDriver;
using widgets::Dialogs;
using widgets::Form;
using widgets::Pointer;

namespace {

// Presses the program's own buttons through a ProgramDriver and checks what a user would notice:
// which forms are open, the texts and grid rows they show, the dialogs raised and, in places, the
// rows stored in the database. The table kOpened describes each form the main menu opens and feeds
// the data rows of the general tests, while openForms() turns the state of the program into a
// sorted list to compare. The later tests carry one change through several forms in turn; their
// steps depend on each other, because a form that closes the menu has to be closed before the next
// menu button can be pressed.
const QString kMenu = QStringLiteral("startup");

// One row per button. The tests on opening, returning and help take their rows from here, so a
// form added to the main menu is covered by adding its line to kOpened.
struct Opened {
    const char* button;  // on the main menu
    const char* form;
    const char* close;  // the form's own way out
    // True if opening the form closes the main menu, which must then be open again once the form
    // is closed; false for the two forms that leave the menu open.
    bool closesMenu;
};

// Every button of the main menu that opens a form.
const Opened kOpened[] = {
    {"menuostrel", "ostform", "exitc", false},
    {"menuitem", "itemform", "cmdClose", true},
    {"menumethods", "methodsform", "cmdClose", true},
    {"menugroup", "groupform", "cmdClose", true},
    {"menuoperative", "operativeform", "cmdClose", true},
    {"menulocation", "locationform", "cmdClose", true},
    {"menuperiod", "periodform", "cmdClose", true},
    {"menudepartment", "departmentform", "cmdClose", true},
    {"menustatus", "statusform", "cmdClose", true},
    {"menuactionCommand1", "actionform", "cmdClose", true},
    {"menuschedules", "schedulesform", "closec", false},
    {"menureports", "reportsform", "Command4", true},
};

// Asks for each known name in turn, so a form has to be in kOpened to be noticed. The menu and the
// splash window are added by hand because no menu button opens them. The result is sorted, and
// expected lists must be in the same order: ostform, schedulesform, startup.
QStringList openForms(const ProgramDriver& p) {
    QStringList names{kMenu, QStringLiteral("Splash")};
    for (const Opened& o : kOpened) names << QString::fromLatin1(o.form);
    QStringList open;
    for (const QString& n : names)
        if (p.isOpen(n)) open << n;
    open.sort();
    return open;
}

// Declares the columns and adds a row per form: all twelve with false, and with true the ten that
// close the menu. The values are streamed in the order of the columns, and QFETCH finds them by
// these names.
void addOpenedRows(bool onlyClosingMenu) {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("closesMenu");
    for (const Opened& o : kOpened)
        if (!onlyClosingMenu || o.closesMenu)
            QTest::newRow(o.form) << QString::fromLatin1(o.button) << QString::fromLatin1(o.form)
                                  << QString::fromLatin1(o.close) << o.closesMenu;
}

// The row of the grid whose first column is `item`, or empty.
QString rowOf(const QStringList& rows, const QString& item) {
    // A grid row arrives as its cells joined with '|'. The whole first cell is compared, so PG-002
    // does not match an item whose name merely begins that way. With several rows for an item the
    // first is returned; callers test isEmpty() to learn that the item is not listed.
    for (const QString& r : rows)
        if (r.section(QLatin1Char('|'), 0, 0) == item) return r;
    return {};
}

}  // namespace

// Each test creates its own ProgramDriver, so every data row starts the program anew and can be
// run alone.
class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void startShowsTheMainMenuAlone();
    void eachButtonOpensItsFormAndItsCloseComesBack_data();
    void eachButtonOpensItsFormAndItsCloseComesBack();
    void pressingAgainBringsTheOpenFormToTheFront_data();
    void pressingAgainBringsTheOpenFormToTheFront();
    void theTenFormsLeaveOstformAndSchedulesOpenUntilTheyReturn_data();
    void theTenFormsLeaveOstformAndSchedulesOpenUntilTheyReturn();
    void helpFromEveryWindowOpensTheContents_data();
    void helpFromEveryWindowOpensTheContents();
    void exitAsksBeforeEnding_data();
    void exitAsksBeforeEnding();
    void anOverdueActionDoneReachesTheSchedulesAndTheReports();
    void referenceListsFeedTheItemFormAndTheDueDateRule();
    void anOpenSchedulesFormSeesTheActionOnItsNextList();
};

void TestProgram::startShowsTheMainMenuAlone() {
    ProgramDriver p;
    Form* menu = p.start();
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    // Comparing the complete list also proves that the splash window is gone.
    QCOMPARE(openForms(p), QStringList{kMenu});
    QCOMPARE(menu->windowTitle(),
             QStringLiteral("Ostrel      ( Maintenance / Calibration Database.)"));
    QVERIFY(p.dialogs.shown().empty());
    // The main menu reads nothing: the file is the demo register as it was written.
    QCOMPARE(p.folder->count(QStringLiteral("historytable")), 72);
}

void TestProgram::eachButtonOpensItsFormAndItsCloseComesBack_data() {
    addOpenedRows(false);
}

void TestProgram::eachButtonOpensItsFormAndItsCloseComesBack() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, close);
    QFETCH(bool, closesMenu);
    ProgramDriver p;
    // A QPointer turns null when the form is deleted, so the comparison with the menu at the end
    // cannot be fooled by a stale address.
    QPointer<Form> menu = p.start();
    QVERIFY(menu);

    QVERIFY(p.press(kMenu, button));
    QVERIFY2(p.isOpen(form), "the button opens its form");
    QVERIFY(p.form(form)->isVisible());
    QCOMPARE(p.isOpen(kMenu), !closesMenu);
    // Built from the row rather than written out: the form alone, or the form and the menu, sorted
    // the way openForms() sorts.
    QStringList expected{form};
    if (!closesMenu) expected << kMenu;
    expected.sort();
    QCOMPARE(openForms(p), expected);
    // The pointer shape is held for the whole program, not per form, so a busy shape left behind
    // by loading would show here; it is checked again after closing.
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
    QCOMPARE(p.dialogs.messages(), QStringList());  // the demo register opens without a fault

    QVERIFY2(p.press(form, close), qPrintable(close));
    QVERIFY(!p.isOpen(form));
    QCOMPARE(openForms(p), QStringList{kMenu});
    QVERIFY(p.form(kMenu)->isVisible());
    if (!closesMenu) QCOMPARE(p.form(kMenu), menu.data());  // uncovered, not loaded anew
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
    QCOMPARE(p.dialogs.messages(), QStringList());
}

void TestProgram::pressingAgainBringsTheOpenFormToTheFront_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::newRow("ostform") << "menuostrel"
                             << "ostform";
    QTest::newRow("schedulesform") << "menuschedules"
                                   << "schedulesform";
}

void TestProgram::pressingAgainBringsTheOpenFormToTheFront() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, button));
    // Held as a QPointer so that a form deleted and loaded again gives null here and fails the
    // comparison after the second press.
    QPointer<Form> first = p.form(form);
    QVERIFY(first);

    // Leave the form where a fresh load would not put it, then bring the main menu forward.
    QString before;
    if (form == QLatin1String("ostform")) {
        const QString opened = p.text(form, "DBCombo1");
        p.move(form, "Data1", "last");
        before = p.text(form, "DBCombo1");
        // If the first and last records showed the same item, the comparison after the second
        // press could not tell a kept form from a fresh one.
        QVERIFY(before != opened);
    } else {
        QVERIFY(p.press(form, "monthbyitem"));
        before = p.grid(form, "DBGrid1").join('\n');
        // The list is checked against a count made directly in the database. It has no lower
        // bound, so overdue actions are included, and dates stored as ISO text compare in date
        // order. On 10 March the limit is 9 April, that day included.
        QCOMPARE(p.grid(form, "DBGrid1").size(),
                 p.folder
                     ->scalar("select count(*) from ostreltable where nextdate <= ?",
                              {ProgramDriver::today().addDays(30).toString(Qt::ISODate)})
                     .toInt());
    }
    p.form(kMenu)->raise();
    p.form(kMenu)->activateWindow();
    // Reset by hand so that the check at the end speaks only of the second press.
    Pointer::set(Pointer::Shape::Default);

    QVERIFY(p.press(kMenu, button));
    QCOMPARE(p.form(form), first.data());
    QVERIFY(first->isVisible());
    if (form == QLatin1String("ostform"))
        QCOMPARE(p.text(form, "DBCombo1"), before);
    else
        QCOMPARE(p.grid(form, "DBGrid1").join('\n'), before);
    // The window system may activate a window some time after it is asked to, so this check is
    // repeated until it holds or times out.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(first.data()));
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
    QVERIFY(p.isOpen(kMenu));
    QVERIFY(!p.isOpen("Splash"));
}

void TestProgram::theTenFormsLeaveOstformAndSchedulesOpenUntilTheyReturn_data() {
    addOpenedRows(true);
}

// Opens the two forms that leave the menu in place, then the form of the row, and compares the
// complete list of open forms after each stage.
void TestProgram::theTenFormsLeaveOstformAndSchedulesOpenUntilTheyReturn() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, close);
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menuostrel"));
    QVERIFY(p.press(kMenu, "menuschedules"));
    // The extra parentheses are needed: without them the preprocessor takes the commas inside the
    // braces as separators between macro arguments.
    QCOMPARE(openForms(p), (QStringList{"ostform", "schedulesform", kMenu}));

    QVERIFY(p.press(kMenu, button));
    QStringList expected{"ostform", "schedulesform", form};
    expected.sort();
    // The menu has closed, but the two earlier forms are still there behind the new one.
    QCOMPARE(openForms(p), expected);

    QVERIFY(p.press(form, close));
    // Closing the form brings the menu back and closes the other two with it, so the menu stands
    // alone again.
    QCOMPARE(openForms(p), QStringList{kMenu});
    QVERIFY(p.form(kMenu)->isVisible());
    QCOMPARE(p.dialogs.messages(), QStringList());
}

void TestProgram::helpFromEveryWindowOpensTheContents_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    // The empty button name means that nothing is pressed first: the main menu is already open and
    // its own help is tried.
    QTest::newRow("startup") << QString() << kMenu;
    for (const Opened& o : kOpened)
        QTest::newRow(o.form) << QString::fromLatin1(o.button) << QString::fromLatin1(o.form);
}

void TestProgram::helpFromEveryWindowOpensTheContents() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    ProgramDriver p;
    QVERIFY(p.start());
    if (!button.isEmpty()) QVERIFY(p.press(kMenu, button));
    QVERIFY(p.isOpen(form));

    QVERIFY2(p.pressHelp(form), "the window has a Help entry");
    // One press must give one request. Each entry pairs the path of the help file with a number,
    // and both are compared below.
    QCOMPARE(p.helpShown.size(), size_t(1));
    const QFileInfo file(p.helpShown.front().first);
    QCOMPARE(file.fileName(), QStringLiteral("ostrel.HLP"));
    // The path must lead into the folder of the register in use, not into the current directory.
    QCOMPARE(file.absoluteDir(), QDir(p.folder->path()));
    QVERIFY(!file.exists());  // the folder has no help file, and the program says nothing of it
    QCOMPARE(p.helpShown.front().second, 3);
    QVERIFY(p.dialogs.shown().empty());
    QVERIFY(p.isOpen(form));
}

// In the Enter row answerOk is false, because the default button must have the same effect as
// Cancel.
void TestProgram::exitAsksBeforeEnding_data() {
    QTest::addColumn<bool>("answerOk");
    QTest::addColumn<bool>("pressEnter");  // no answer given: the default button
    QTest::newRow("OK") << true << false;
    QTest::newRow("Cancel") << false << false;
    QTest::newRow("Enter") << false << true;
}

void TestProgram::exitAsksBeforeEnding() {
    QFETCH(bool, answerOk);
    QFETCH(bool, pressEnter);
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menuostrel"));
    QVERIFY(p.press(kMenu, "menuschedules"));
    // Starts at -1, a value the callback cannot leave behind, so the 0 expected below proves both
    // that the callback ran and that the program had not ended by the time the question was on
    // screen.
    int quitsWhileAsked = -1;
    p.dialogs.whileShown = [&](const test::ScriptedDialogs::Shown&) { quitsWhileAsked = p.quits; };
    // The answer has to be queued before the press, since the question is put and answered while
    // the press is being handled. With nothing queued the default button is taken.
    if (!pressEnter) p.dialogs.answer(answerOk ? Dialogs::Answer::Ok : Dialogs::Answer::Cancel);

    QVERIFY(p.press(kMenu, "exitc"));
    QCOMPARE(p.dialogs.shown().size(), size_t(1));
    const auto& asked = p.dialogs.shown().front();
    QVERIFY(!asked.isInput);
    QCOMPARE(asked.text, QStringLiteral("Are you sure you want to Quit?"));
    QCOMPARE(asked.title, QStringLiteral("Quit?"));
    QCOMPARE(asked.buttons, Dialogs::Buttons::OkCancel);
    // Buttons are counted from one, so 2 is Cancel in an OkCancel box.
    QCOMPARE(asked.defaultButton, 2);
    QCOMPARE(quitsWhileAsked, 0);
    QCOMPARE(p.quits, answerOk ? 1 : 0);
    if (!answerOk)  // the program goes on as it was
        QCOMPARE(openForms(p), (QStringList{"ostform", "schedulesform", kMenu}));
}

// Follows PG-002 through the overdue report, the action form, the schedules and the report again.
// TW-003, also overdue but left undone, is looked for beside it each time: it must stay listed,
// which shows that PG-002 is missing because it was done and not because a list came out empty.
void TestProgram::anOverdueActionDoneReachesTheSchedulesAndTheReports() {
    ProgramDriver p;
    // Collects the reports shown, so the number in its list tells whether a press produced a new
    // one and back() is the latest.
    test::RecordingViewer viewer;
    const QDate today = ProgramDriver::today();
    // PG-002's calibration, six monthly (182 days), fell due forty days ago.
    const QString item = QStringLiteral("PG-002");
    QVERIFY(p.start());

    QVERIFY(p.press(kMenu, "menureports"));
    QVERIFY(p.press("reportsform", "report2"));
    QCOMPARE(viewer.shown.size(), size_t(1));
    const QString overdueBefore = viewer.shown.back()->text();
    QVERIFY(overdueBefore.contains(item));
    QVERIFY(overdueBefore.contains("TW-003"));
    QVERIFY(p.press("reportsform", "Command4"));

    // The action form: to the action, do it today.
    QVERIFY(p.press(kMenu, "menuostrel"));
    QVERIFY(p.isOpen("ostform"));
    QVERIFY(!rowOf(p.grid("ostform", "DBGrid5"), item).isEmpty());
    // The limit of 60 keeps a missing item from looping forever; the comparison after the loop
    // then fails with the item reached instead.
    for (int i = 0; i < 60 && p.text("ostform", "DBCombo1") != item; ++i)
        p.move("ostform", "Data1", "next");
    QCOMPARE(p.text("ostform", "DBCombo1"), item);
    QCOMPARE(p.text("ostform", "Text8"), ProgramDriver::shown(today.addDays(-40)));
    QVERIFY(p.press("ostform", "addhis"));
    auto* actual = p.child<widgets::DatePicker>("ostform", "SSDateCombo1");
    // The date can be entered only once addhis has been pressed, so the enabled state is checked
    // before the text is set.
    QVERIFY(actual && actual->isEnabled());
    actual->setText(ProgramDriver::shown(today));
    QVERIFY(p.press("ostform", "updatec"));
    QCOMPARE(p.dialogs.messages(), QStringList{"History File Updated"});
    // Looks past the message into the table itself: exactly one history row for this item, dated
    // today in ISO form.
    QCOMPARE(p.folder
                 ->scalar("select count(*) from historytable where item = ? and date = ?",
                          {item, today.toString(Qt::ISODate)})
                 .toInt(),
             1);
    QVERIFY(rowOf(p.grid("ostform", "DBGrid5"), item).isEmpty());
    QVERIFY(!rowOf(p.grid("ostform", "DBGrid5"), "TW-003").isEmpty());
    QVERIFY(p.press("ostform", "exitc"));
    QCOMPARE(openForms(p), QStringList{kMenu});

    // The schedules: no longer within the week; due again in 182 days.
    QVERIFY(p.press(kMenu, "menuschedules"));
    QVERIFY(p.press("schedulesform", "weeklybyitem"));
    QVERIFY(rowOf(p.grid("schedulesform", "DBGrid1"), item).isEmpty());
    QVERIFY(!rowOf(p.grid("schedulesform", "DBGrid1"), "TW-003").isEmpty());
    auto* days = p.child<QLineEdit>("schedulesform", "Text1");
    QVERIFY(days);
    // Tries both sides of the limit. The action is now due in 182 days, so a list reaching 181
    // days ahead must leave it out and one reaching 182 must include it, which shows that the last
    // day counts.
    days->setText("181");
    QVERIFY(p.press("schedulesform", "updatec"));
    QVERIFY(rowOf(p.grid("schedulesform", "DBGrid1"), item).isEmpty());
    days->setText("182");
    QVERIFY(p.press("schedulesform", "updatec"));
    const QStringList row = rowOf(p.grid("schedulesform", "DBGrid1"), item).split('|');
    // Splitting an empty row gives one empty cell, so an unlisted item fails here before at() is
    // asked for a cell that does not exist.
    QCOMPARE(row.size(), 10);
    QCOMPARE(row.at(1), QStringLiteral("Calibration"));
    QCOMPARE(row.at(5), ProgramDriver::shown(today));
    QCOMPARE(row.at(6), ProgramDriver::shown(today.addDays(182)));
    QVERIFY(p.press("schedulesform", "closec"));

    // The overdue report, run again over the same file.
    QVERIFY(p.press(kMenu, "menureports"));
    QVERIFY(p.press("reportsform", "report2"));
    QCOMPARE(viewer.shown.size(), size_t(2));
    const QString overdueAfter = viewer.shown.back()->text();
    QVERIFY(!overdueAfter.contains(item));
    QVERIFY(overdueAfter.contains("TW-003"));
    // The history message is still the only one, so neither the schedules nor the second report
    // raised a dialog.
    QCOMPARE(p.dialogs.messages(), QStringList{"History File Updated"});
}

// Changes two reference lists through their own forms and then looks for the effect elsewhere: the
// new group among the choices of the item form, and the new length of a period in the due date
// worked out when an action is done.
void TestProgram::referenceListsFeedTheItemFormAndTheDueDateRule() {
    ProgramDriver p;
    const QDate today = ProgramDriver::today();
    QVERIFY(p.start());

    // A new group on the group list.
    QVERIFY(p.press(kMenu, "menugroup"));
    QVERIFY(p.press("groupform", "cmdAdd"));
    auto* group = p.child<QLineEdit>("groupform", "txtFields(0)");
    QVERIFY(group && group->isEnabled());
    group->setFocus();
    // Typed key by key, as a user would do it. QLineEdit's setText() would not emit textEdited and
    // would clear the field's modified flag.
    QTest::keyClicks(group, "Hydraulics");
    QVERIFY(p.press("groupform", "cmdUpdate"));
    QVERIFY(p.press("groupform", "cmdClose"));

    // Six monthly becomes 180 days on the period list.
    QVERIFY(p.press(kMenu, "menuperiod"));
    for (int i = 0; i < 10 && p.text("periodform", "txtFields(0)") != "Six Monthly"; ++i)
        p.move("periodform", "datPrimaryRS", "next");
    QCOMPARE(p.text("periodform", "txtFields(0)"), QStringLiteral("Six Monthly"));
    auto* days = p.child<QLineEdit>("periodform", "Text1");
    QVERIFY(days);
    // Confirms the old length first, so that the 180 found at the end can only come from the edit
    // made here.
    QCOMPARE(days->text(), QStringLiteral("182"));
    days->setFocus();
    // Without the selection the typed digits would be added to the 182 already in the box instead
    // of replacing it.
    days->selectAll();
    QTest::keyClicks(days, "180");
    QVERIFY(p.press("periodform", "cmdUpdate"));
    QVERIFY(p.press("periodform", "cmdClose"));
    // One message for each of the two updates; any other dialog on the way would lengthen the
    // list.
    QCOMPARE(p.dialogs.messages(), (QStringList{"Record Updated", "Record Updated"}));

    // The item form offers the new group.
    QVERIFY(p.press(kMenu, "menuitem"));
    auto* groups = p.child<widgets::LookupCombo>("itemform", "DBCombo1");
    QVERIFY(groups);
    groups->showPopup();
    QStringList offered;
    for (int i = 0; i < groups->count(); ++i) offered << groups->itemText(i);
    groups->hidePopup();
    QVERIFY2(offered.contains("Hydraulics"), qPrintable(offered.join(", ")));
    QVERIFY(p.press("itemform", "cmdClose"));

    // Doing PG-002's six monthly calibration today counts the new 180 days.
    QVERIFY(p.press(kMenu, "menuostrel"));
    for (int i = 0; i < 60 && p.text("ostform", "DBCombo1") != "PG-002"; ++i)
        p.move("ostform", "Data1", "next");
    // The result below depends on this action using the period that was just changed.
    QCOMPARE(p.text("ostform", "DBCombo3"), QStringLiteral("Six Monthly"));
    QVERIFY(p.press("ostform", "addhis"));
    p.child<widgets::DatePicker>("ostform", "SSDateCombo1")->setText(ProgramDriver::shown(today));
    QVERIFY(p.press("ostform", "updatec"));
    // Only the last message is compared, because the two from the reference lists are still
    // recorded before it.
    QCOMPARE(p.dialogs.messages().last(), QStringLiteral("History File Updated"));
    // 180 days from today and not 182: the rule reads the period list as it stands now. The next
    // check finds the same date in the table, so the form shows what was stored.
    QCOMPARE(p.text("ostform", "Text3"), ProgramDriver::shown(today.addDays(180)));
    QCOMPARE(p.folder->scalar("select nextdate from ostreltable where item = 'PG-002'").toString(),
             today.addDays(180).toString(Qt::ISODate));
}

void TestProgram::anOpenSchedulesFormSeesTheActionOnItsNextList() {
    ProgramDriver p;
    const QDate today = ProgramDriver::today();
    const QString item = QStringLiteral("PG-002");
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menuschedules"));
    QVERIFY(p.press("schedulesform", "weeklyduedate"));
    const QStringList before = p.grid("schedulesform", "DBGrid1");
    // Index 1 is the second row, and the removal further down relies on this position. value()
    // gives an empty string if the list is shorter, so the comparison fails without reading past
    // the end.
    QCOMPARE(before.value(1).section('|', 0, 0), item);  // second most overdue

    QVERIFY(p.press(kMenu, "menuostrel"));
    for (int i = 0; i < 60 && p.text("ostform", "DBCombo1") != item; ++i)
        p.move("ostform", "Data1", "next");
    QVERIFY(p.press("ostform", "addhis"));
    p.child<widgets::DatePicker>("ostform", "SSDateCombo1")->setText(ProgramDriver::shown(today));
    QVERIFY(p.press("ostform", "updatec"));
    QCOMPARE(p.dialogs.messages(), QStringList{"History File Updated"});

    // Both windows stay open; the schedules list shown is not redrawn until asked.
    QCOMPARE(openForms(p), (QStringList{"ostform", "schedulesform", kMenu}));
    QVERIFY(p.press("schedulesform", "weeklyduedate"));
    // The expected list is the old one without its second row. Comparing the whole grid also
    // proves that the other rows kept their contents and their order.
    QStringList after = before;
    after.removeAt(1);
    QCOMPARE(p.grid("schedulesform", "DBGrid1"), after);
    // The new due date is about six months away, so the action is absent from the longer monthly
    // list as well.
    QVERIFY(p.press("schedulesform", "monthlyduedate"));
    QVERIFY(rowOf(p.grid("schedulesform", "DBGrid1"), item).isEmpty());
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
