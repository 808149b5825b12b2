/*
 * Opens the schedules window on a fixed day and checks its layout, its lists, the Calculate
 * button, Close and Help. A list is checked twice over: by the exact query text given to the data
 * control, and by the items the grid then shows, in order. Calculate turns the text of the days
 * box into a date and lists what is due by then; when no such date can be held it shows one
 * message and leaves the query and the list alone. The expected dates are all counted from the
 * same day the clock is set to.
 */
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QtTest>

#include "store/base/ShortDate.h"
#include "tests/schedules/SchedulesFormDriver.h"
#include "tests/support/doubles/HelpRecorder.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/forms/Assistive.h"

using namespace ostrel;
using store::ShortDate;
using test::SchedulesFormDriver;

// The schedules window, its eight lists and Calculate.
class TestSchedulesLists : public QObject {
    Q_OBJECT

private slots:
    // Called before each data row, so every form opens on a fresh register. The clock is set
    // before the rows are filled and the form is made, since the opening list depends on today.
    void init();
    void cleanup();

    void window();
    void lists_data();
    void lists();
    void calculate_data();
    void calculate();
    void calculateKeepsTheListWhenNoDate_data();
    void calculateKeepsTheListWhenNoDate();
    void closeAndHelp();
    void pressesWhileNumberTooHighIsShownAreRefused_data();
    void pressesWhileNumberTooHighIsShownAreRefused();

private:
    std::unique_ptr<test::TestFolder> folder_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
};

namespace {

// The opening list asks for a next date equal to today, whereas the buttons ask for one up to a
// date, which brings in overdue actions as well.
const QString onBeginning =
    QStringLiteral("select * from ostreltable where [nextdate]=datevalue(\"");
const QString byBeginning =
    QStringLiteral("select * from ostreltable where [nextdate]<=datevalue(\"");

// Gives the day in the short format the queries carry, counted from the fixture's day; negative
// numbers lie in the past.
QString day(int fromToday) {
    return ShortDate::format(test::scheduleToday().addDays(fromToday));
}

}  // namespace

void TestSchedulesLists::init() {
    store::Clock::setToday(test::scheduleToday());
    folder_ = std::make_unique<test::TestFolder>();
    test::fillDueActions(*folder_);
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
}

// Also runs when a check fails, so the fixed day and the folder do not outlive the test that set
// them.
void TestSchedulesLists::cleanup() {
    dialogs_.reset();
    folder_.reset();
    store::Clock::setToday(QDate());
}

void TestSchedulesLists::window() {
    SchedulesFormDriver d;
    QVERIFY(d.form);
    QCOMPARE(d.form->windowTitle(), QStringLiteral("Schedule Details"));
    QVERIFY(d.form->isMaximized());
    // The title bar offers no close button, which leaves the form's own Close button, pressed in
    // closeAndHelp.
    QVERIFY(!(d.form->windowFlags() & Qt::WindowCloseButtonHint));
    // Opened from the main menu without closing it.
    QVERIFY(widgets::FormRegistry::instance().isOpen("startup"));

    auto* banner = d.child<QLabel>("Label3");
    QVERIFY(banner);
    QCOMPARE(banner->text(), QStringLiteral("Ostrel Schedules"));
    QCOMPARE(banner->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    QVERIFY(banner->font().bold() && banner->font().italic());

    // The grid's ten columns over the hidden query-mode Data1.
    QCOMPARE(d.data()->mode(), store::DataControl::Mode::Query);
    // The data control has no visible navigator; rows are reached through the grid alone.
    QVERIFY(!d.child("Data1Navigator"));
    const QStringList captions{"Item",
                               "Action Required",
                               "Responsibility",
                               "Method",
                               "Period",
                               "Date of Last Action",
                               "Date of Next Action",
                               "Last Action Results",
                               "Last Action Notes",
                               "Last Action By"};
    auto* model = d.grid()->model();
    QCOMPARE(model->columnCount(), captions.size());
    for (int c = 0; c < captions.size(); ++c)
        QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), captions[c]);
    // The one row due today, every column filled from its field.
    QCOMPARE(d.grid()->shownRowCount(), 1);
    QCOMPARE(d.column(1), QStringList{"Service"});
    QCOMPARE(d.column(2), QStringList{"Ann"});
    QCOMPARE(d.column(3), QStringList{"Visual"});
    QCOMPARE(d.column(4), QStringList{"Weekly"});
    QCOMPARE(d.column(5), QStringList{day(-60)});
    QCOMPARE(d.column(6), QStringList{day(0)});
    QCOMPARE(d.column(7), QStringList{"OK"});
    QCOMPARE(d.column(9), QStringList{"Bob"});

    // The list buttons in two rows of three under the grid; the days box on the right.
    const QStringList upper{"weeklybyitem", "weeklybyaction", "weeklyduedate"};
    const QStringList lower{"monthbyitem", "monthlybyaction", "monthlyduedate"};
    const QStringList upperCaptions{"Weekly by Item", "Weekly by Action", "Weekly by Due Date"};
    const QStringList lowerCaptions{"Monthly by Item", "Monthly by Action", "Monthly by Due Date"};
    // Each pass checks one column of the button block: the two buttons share their left edge, the
    // monthly one is below the weekly one, and each column lies to the right of the one before.
    for (int i = 0; i < 3; ++i) {
        auto* up = d.child<QPushButton>(upper[i]);
        auto* low = d.child<QPushButton>(lower[i]);
        QVERIFY(up && low);
        QCOMPARE(up->text(), upperCaptions[i]);
        QCOMPARE(low->text(), lowerCaptions[i]);
        QCOMPARE(up->x(), low->x());
        QVERIFY(low->y() > up->y());
        // The button may start right at the grid's lower edge: with a grid at y 10 and height 100,
        // any y from 110 on passes.
        QVERIFY(up->y() > d.grid()->y() + d.grid()->height() - 1);
        if (i > 0) QVERIFY(up->x() > d.child(upper[i - 1])->x());
    }
    auto* text1 = d.child<QLineEdit>("Text1");
    QVERIFY(text1);
    QCOMPARE(text1->text(), QStringLiteral("0"));
    // This is the default length limit of a QLineEdit, so long input gets as far as Calculate,
    // which has to cope with it.
    QCOMPARE(text1->maxLength(), 32767);  // no limit of its own
    QCOMPARE(text1->palette().color(QPalette::Base), QColor(192, 192, 192));
    QCOMPARE(d.child<QLabel>("Label1")->text(), QStringLiteral("Action Req'd in >"));
    QCOMPARE(d.child<QLabel>("Label2")->text(), QStringLiteral("Days Time "));
    QVERIFY(d.child("Label2")->y() > d.child("Label1")->y());
    QVERIFY(text1->x() > d.child("Label1")->x());
    // The label before the box names it to assistive technology.
    QCOMPARE(d.child<QLabel>("Label1")->buddy(), text1);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(text1);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Action Req'd in >"));
    QVERIFY(text1->x() > d.child("monthlyduedate")->x());
    QCOMPARE(d.child<QPushButton>("updatec")->text(), QStringLiteral("Calculate"));
    QCOMPARE(d.child<QPushButton>("closec")->text(), QStringLiteral("&Close"));
    QVERIFY(dialogs_->shown().empty());
}

void TestSchedulesLists::lists_data() {
    QTest::addColumn<QString>("button");  // empty: the opening list
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("items");

    const QStringList week{"Gauge-1", "Lathe-9", "Pump-3", "Valve-7"};
    // Compares the day with "=", so Pump-3 and Valve-7, which are overdue, are missing here
    // although they are in every other list.
    QTest::newRow("opening: due today only")
        << QString() << onBeginning + day(0) + "\");" << QStringList{"Gauge-1"};
    QTest::newRow("weekly by item") << "weeklybyitem" << byBeginning + day(7) + "\")order by item"
                                    << QStringList{"Gauge-1", "Lathe-9", "Pump-3", "Valve-7"};
    QTest::newRow("weekly by action")
        << "weeklybyaction" << byBeginning + day(7) + "\")order by actionreqd"
        << QStringList{"Lathe-9", "Pump-3", "Valve-7", "Gauge-1"};
    QTest::newRow("weekly by due date")
        << "weeklyduedate" << byBeginning + day(7) + "\")order by nextdate"
        << QStringList{"Valve-7", "Pump-3", "Gauge-1", "Lathe-9"};
    // The longer span adds Drill-2 and Boiler-5 to the weekly items; Crane-4 is due later still
    // and appears first in the Calculate rows for a year ahead.
    QTest::newRow("monthly by item")
        << "monthbyitem" << byBeginning + day(30) + "\")order by item"
        << QStringList{"Boiler-5", "Drill-2", "Gauge-1", "Lathe-9", "Pump-3", "Valve-7"};
    QTest::newRow("monthly by action")
        << "monthlybyaction" << byBeginning + day(30) + "\")order by actionreqd"
        << QStringList{"Lathe-9", "Pump-3", "Drill-2", "Valve-7", "Gauge-1", "Boiler-5"};
    QTest::newRow("monthly by due date")
        << "monthlyduedate" << byBeginning + day(30) + "\")order by nextdate"
        << QStringList{"Valve-7", "Pump-3", "Gauge-1", "Lathe-9", "Drill-2", "Boiler-5"};
    // Same day as the opening list but with "<=", so the overdue Pump-3 and Valve-7 join Gauge-1.
    QTest::newRow("calculate with the initial 0")
        << "updatec" << byBeginning + day(0) + "\")order by item"
        << QStringList{"Gauge-1", "Pump-3", "Valve-7"};
}

void TestSchedulesLists::lists() {
    QFETCH(QString, button);
    QFETCH(QString, sql);
    QFETCH(QStringList, items);

    SchedulesFormDriver d;
    // With no button named, the list the form opened with is checked as it stands.
    if (!button.isEmpty()) d.click(button);
    QCOMPARE(d.data()->recordSource(), sql);
    QCOMPARE(d.items(), items);
    QVERIFY(dialogs_->shown().empty());
}

void TestSchedulesLists::calculate_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("days");  // the whole days the date moves
    QTest::addColumn<QStringList>("items");

    const QStringList dueByToday{"Gauge-1", "Pump-3", "Valve-7"};
    QTest::newRow("0") << "0" << 0 << dueByToday;
    // Text without a leading number counts as 0 days and raises no message, so the list is the one
    // due by today.
    QTest::newRow("empty") << "" << 0 << dueByToday;
    QTest::newRow("no number") << "abc" << 0 << dueByToday;
    QTest::newRow("negative") << "-3" << -3 << QStringList{"Valve-7"};
    QTest::newRow("a fraction stays in the sum") << "2.5" << 2 << dueByToday;
    // Fractions go down to the earlier day, not towards zero: 2.5 gives 2 but -0.5 gives -1. The
    // list therefore ends yesterday and loses Gauge-1, which is due today.
    QTest::newRow("a negative fraction") << "-0.5" << -1 << QStringList{"Pump-3", "Valve-7"};
    QTest::newRow("leading number")
        << "12abc" << 12 << QStringList{"Drill-2", "Gauge-1", "Lathe-9", "Pump-3", "Valve-7"};
    // Leading blanks and a plus sign are accepted and the words after the number are ignored.
    // Drill-2 is due on exactly the eighth day: it is listed here but not in the weekly list.
    QTest::newRow("blanks and a sign")
        << "  +8 days" << 8 << QStringList{"Drill-2", "Gauge-1", "Lathe-9", "Pump-3", "Valve-7"};
    QTest::newRow("a year ahead") << "365" << 365
                                  << QStringList{"Boiler-5", "Crane-4", "Drill-2", "Gauge-1",
                                                 "Lathe-9",  "Pump-3",  "Valve-7"};
}

void TestSchedulesLists::calculate() {
    QFETCH(QString, typed);
    QFETCH(int, days);
    QFETCH(QStringList, items);

    SchedulesFormDriver d;
    d.click("monthlyduedate");  // Calculate orders by item whatever was shown before
    auto* text1 = d.child<QLineEdit>("Text1");
    // The box opens with "0", which has to go first, or the typed text would be joined to it. For
    // the empty row nothing is typed afterwards and the box stays blank.
    text1->selectAll();
    QTest::keyClick(text1, Qt::Key_Delete);
    QTest::keyClicks(text1, typed);
    d.click("updatec");
    QVERIFY(dialogs_->shown().empty());
    QCOMPARE(d.data()->recordSource(), byBeginning + day(days) + "\")order by item");
    QCOMPARE(d.items(), items);
}

void TestSchedulesLists::calculateKeepsTheListWhenNoDate_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("three million days") << "3000000";
    // Going too far back is refused with the same message as going too far ahead.
    QTest::newRow("three million days back") << "-3000000";
    // The difference of the two Julian days is the largest count that still lands on 31 December
    // 9999; adding 1 gives the first count that is refused.
    QTest::newRow("one day past the last date") << QString::number(
        QDate(9999, 12, 31).toJulianDay() - test::scheduleToday().toJulianDay() + 1);
    // A 1 followed by 400 zeros lies beyond the range of a double, about 1.8 times 10 to the
    // 308th, so the number itself cannot be held, let alone the date.
    QTest::newRow("too large to read") << "1" + QString(400, '0');
}

void TestSchedulesLists::calculateKeepsTheListWhenNoDate() {
    QFETCH(QString, typed);
    SchedulesFormDriver d;
    // Starts from a list ordered by due date. Calculate orders by item, so a query changed by
    // mistake would differ from the one saved here.
    d.click("weeklyduedate");
    const QString before = d.data()->recordSource();
    const QStringList shown = d.items();
    auto* text1 = d.child<QLineEdit>("Text1");
    text1->setText(typed);
    d.click("updatec");
    QCOMPARE(dialogs_->messages(), QStringList{"Number Too High"});
    QCOMPARE(dialogs_->shown().front().title, widgets::Dialogs::applicationTitle());
    QCOMPARE(dialogs_->shown().front().buttons, widgets::Dialogs::Buttons::Ok);
    QCOMPARE(d.data()->recordSource(), before);
    QCOMPARE(d.items(), shown);

    // The last day that can be held still works.
    dialogs_->clear();
    // Without the extra day the sum is 31 December 9999 itself, which is accepted. Seven of the
    // eight stored actions are listed; the eighth is in no list, however far ahead the date lies.
    text1->setText(
        QString::number(QDate(9999, 12, 31).toJulianDay() - test::scheduleToday().toJulianDay()));
    d.click("updatec");
    QVERIFY(dialogs_->shown().empty());
    QCOMPARE(d.items().size(), 7);
}

void TestSchedulesLists::closeAndHelp() {
    // Made before the form so that it is in place when the help entry is triggered.
    test::HelpRecorder shownHelp;
    SchedulesFormDriver d;
    QVERIFY(d.form->findChild<QObject*>("CommonDialog1"));
    QAction* help = test::soleHelpEntry(d.form);
    QVERIFY(help);
    help->trigger();
    QCOMPARE(shownHelp.asked(), test::HelpRecorder::contents());

    auto& registry = widgets::FormRegistry::instance();
    d.click("closec");
    // Closing the schedules form takes just that form away; the main menu it was opened from stays
    // open.
    QVERIFY(!registry.isOpen("schedulesform"));
    QVERIFY(registry.isOpen("startup"));
}

void TestSchedulesLists::pressesWhileNumberTooHighIsShownAreRefused_data() {
    QTest::addColumn<QString>("pressed");  // while "Number Too High" is shown
    QTest::newRow("a list") << "weeklybyitem";
    QTest::newRow("Update again") << "updatec";
    QTest::newRow("Close") << "closec";
    QTest::newRow("Help") << "helpc";
}

void TestSchedulesLists::pressesWhileNumberTooHighIsShownAreRefused() {
    QFETCH(QString, pressed);
    test::HelpRecorder shownHelp;
    SchedulesFormDriver d;
    QVERIFY(d.form);
    // A QPointer turns null when its object is destroyed, so a Close that got through during the
    // box shows up below without touching a dead form.
    QPointer<widgets::Form> form = d.form;
    const QString before = d.data()->recordSource();
    const QStringList shown = d.items();
    d.child<QLineEdit>("Text1")->setText("99999999");
    // The press has to be arranged beforehand, because the click on Calculate returns only after
    // the box has been answered.
    test::Assistive::pressDuringFirstBox(*dialogs_, d.child<QObject>(pressed));
    d.click("updatec");
    // Taken out again so that no later box triggers another press.
    dialogs_->whileShown = nullptr;
    // Runs the event loop for a while: a press that was merely queued during the box would take
    // effect now and be caught by the checks below.
    QTest::qWait(200);

    QCOMPARE(dialogs_->messages(), QStringList{"Number Too High"});
    QVERIFY(shownHelp.asked().isEmpty());
    QVERIFY(form);
    QVERIFY(widgets::FormRegistry::instance().isOpen("schedulesform"));
    QCOMPARE(d.data()->recordSource(), before);
    QCOMPARE(d.items(), shown);
    // Once the box is answered the form goes on as ever.
    d.click("weeklybyitem");
    QVERIFY(d.data()->recordSource() != before);
}

QTEST_MAIN(TestSchedulesLists)
#include "tst_scheduleslists.moc"
