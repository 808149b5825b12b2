// The calendar as the user meets it from the schedules form: the month view's days and what
// falls due on them, moving month by month with the keyboard, a double-click opening the action
// form on that action; and "Save as Calendar..." read back by an independent iCalendar reader.

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "actions/RegisterActionForms.h"
#include "calendar/MonthDays.h"
#include "calendar/RegisterCalendarForms.h"
#include "schedules/RegisterScheduleForms.h"
#include "store/base/Clock.h"
#include "store/records/DataControl.h"
#include "store/reminders/IcsCalendar.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/doubles/ScriptedFileDialogs.h"
#include "tests/support/forms/FormDriver.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/form/FormRegistry.h"

using namespace ostrel;
using test::TestFolder;

namespace {

const QDate Today(2024, 3, 15);

// One scheduled action of the register. dueIn counts days from Today, so a negative value is
// already past; item and action are UTF-8, as WAAGE-Ä1 needs.
struct Due {
    const char* item;
    const char* action;
    int dueIn;
};
// The offsets lie on both sides of the limits under test: 0 is the last day that counts as
// overdue, 18 falls outside March but within its grid, and 400 gives 19 April 2025, past the 365
// days checked for the saved calendar.
const Due Actions[] = {
    {"PUMP-01", "Inspect seals", -14},  // 1 March: overdue
    {"GAUGE-07", "Calibrate", 0},       // today: overdue
    {"SCALE-02", "Clean", 5},           // 20 March
    {"WAAGE-Ä1", "Kalibrieren", 18},    // 2 April, in the grid's last week
    {"LATHE-9", "Service", 400},        // beyond a year
};

// Writes nextdate as ISO text, whose alphabetical order is also date order; savedCalendarReadBack
// relies on that when it compares nextdate with a bound string. The fixed Ann and Visual come back
// there in the event descriptions.
void fill(TestFolder& f) {
    for (const Due& d : Actions)
        f.exec(QStringLiteral("insert into ostreltable (item, actionreqd, operative, method, "
                              "period, nextdate) values (?, ?, 'Ann', 'Visual', 'Weekly', ?)"),
               {QString::fromUtf8(d.item), QString::fromUtf8(d.action),
                Today.addDays(d.dueIn).toString(Qt::ISODate)});
    // An action with no next date has no day to stand on. In SQL a comparison with NULL is never
    // true, so this row also stays out of the query and the count of 4 in savedCalendarReadBack.
    f.exec(
        QStringLiteral("insert into ostreltable (item, actionreqd, nextdate) values "
                       "('ANVIL-0', 'Clean', NULL)"));
}

// The schedules form leads to the month view and the month view to the action form, and the tests
// look these up by name in the registry, so the three groups are registered together.
void registerForms(widgets::FormRegistry& r) {
    schedules::registerScheduleForms(r);
    calendar::registerCalendarForms(r);
    actions::registerActionForms(r);
}

}  // namespace

class TestMonthView : public QObject {
    Q_OBJECT

    // The month view shown for the month of `shown`: the entries of `day`'s cell.
    static QStringList entries(widgets::Form* view, const QDate& shown, const QDate& day) {
        // Lists are numbered by cell, not by date, so `shown` must be the month on view: 2 April
        // lies in the last week of March's grid but in the first week of April's.
        const calendar::MonthDays days(shown);
        auto* list = view->findChild<QListWidget*>(QStringLiteral("dayList%1").arg(days.cell(day)));
        QStringList out;
        for (int i = 0; list && i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

private slots:
    void init() { store::Clock::setToday(Today); }
    // Qt Test runs this after a failed test as well. The registry is shared by the whole process,
    // so a form left open here could still be found by the next test.
    void cleanup() {
        widgets::FormRegistry::instance().closeAll();
        store::Clock::setToday(QDate());
    }

    void monthShowsWhatFallsDue();
    void keyboardMovesByMonths();
    void doubleClickOpensTheAction();
    void savedCalendarReadBack();
    void calendarThatCannotBeSaved();
};

void TestMonthView::monthShowsWhatFallsDue() {
    TestFolder f;
    fill(f);
    test::FormDriver schedules(QStringLiteral("schedulesform"), {}, registerForms);
    QCOMPARE(schedules.child<QPushButton>("monthViewButton")->text(),
             QStringLiteral("&Month View"));
    QCOMPARE(schedules.child<QPushButton>("saveCalendarButton")->text(),
             QStringLiteral("Save as Calendar..."));
    schedules.click(QStringLiteral("monthViewButton"));
    widgets::Form* view = widgets::FormRegistry::instance().form(QStringLiteral("monthview"));
    QVERIFY(view);
    QCOMPARE(view->findChild<QLabel*>("monthCaption")->text(), QStringLiteral("March 2024"));

    QCOMPARE(entries(view, Today, QDate(2024, 3, 1)), QStringList{"PUMP-01: Inspect seals"});
    QCOMPARE(entries(view, Today, Today), QStringList{"GAUGE-07: Calibrate"});
    QCOMPARE(entries(view, Today, QDate(2024, 3, 20)), QStringList{"SCALE-02: Clean"});
    // The last week of the grid runs into April.
    QCOMPARE(entries(view, Today, QDate(2024, 4, 2)), QStringList{"WAAGE-Ä1: Kalibrieren"});
    QVERIFY(entries(view, Today, QDate(2024, 3, 21)).isEmpty());

    // Overdue in the overdue list's red, the others in the list's own colour.
    const calendar::MonthDays days(Today);
    // item(0) is used without a check, so ask only for days whose entries have been compared
    // above.
    const auto colour = [&](const QDate& day) {
        return view->findChild<QListWidget*>(QStringLiteral("dayList%1").arg(days.cell(day)))
            ->item(0)
            ->foreground()
            .color();
    };
    QCOMPARE(colour(QDate(2024, 3, 1)), QColor(Qt::red));
    // An action due today is already overdue: the boundary belongs to the red side.
    QCOMPARE(colour(Today), QColor(Qt::red));
    QVERIFY(colour(QDate(2024, 3, 20)) != QColor(Qt::red));
}

void TestMonthView::keyboardMovesByMonths() {
    TestFolder f;
    fill(f);
    test::FormDriver schedules(QStringLiteral("schedulesform"), {}, registerForms);
    schedules.click(QStringLiteral("monthViewButton"));
    widgets::Form* view = widgets::FormRegistry::instance().form(QStringLiteral("monthview"));
    auto* caption = view->findChild<QLabel*>("monthCaption");
    // The focus goes to a day's list because a list view has its own use for Page Down, moving the
    // current row by a page; the month must change all the same.
    QWidget* day = view->findChild<QListWidget*>("dayList10");
    day->setFocus();
    QTest::keyClick(day, Qt::Key_PageDown);
    QCOMPARE(caption->text(), QStringLiteral("April 2024"));
    QCOMPARE(entries(view, QDate(2024, 4, 1), QDate(2024, 4, 2)),
             QStringList{"WAAGE-Ä1: Kalibrieren"});
    QTest::keyClick(view, Qt::Key_PageUp);
    QTest::keyClick(view, Qt::Key_PageUp);
    QCOMPARE(caption->text(), QStringLiteral("February 2024"));
    // The first of March is in February's last week.
    QCOMPARE(entries(view, QDate(2024, 2, 1), QDate(2024, 3, 1)),
             QStringList{"PUMP-01: Inspect seals"});
    // Fourteen months on from February 2024, over a year end, is April 2025, where the action 400
    // days ahead falls due on the 19th.
    for (int i = 0; i < 14; ++i) QTest::keyClick(view, Qt::Key_PageDown);
    QCOMPARE(caption->text(), QStringLiteral("April 2025"));
    QCOMPARE(entries(view, QDate(2025, 4, 1), Today.addDays(400)), QStringList{"LATHE-9: Service"});
    // Ctrl+Home returns to the month of Today, here from thirteen months ahead.
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(caption->text(), QStringLiteral("March 2024"));
    QTest::mouseClick(view->findChild<QPushButton*>("nextMonth"), Qt::LeftButton);
    QCOMPARE(caption->text(), QStringLiteral("April 2024"));
}

void TestMonthView::doubleClickOpensTheAction() {
    TestFolder f;
    fill(f);
    test::ScriptedDialogs dialogs;
    test::FormDriver schedules(QStringLiteral("schedulesform"), {}, registerForms);
    schedules.click(QStringLiteral("monthViewButton"));
    widgets::Form* view = widgets::FormRegistry::instance().form(QStringLiteral("monthview"));
    const calendar::MonthDays days(Today);
    auto* list = view->findChild<QListWidget*>(
        QStringLiteral("dayList%1").arg(days.cell(QDate(2024, 3, 20))));
    // The window must be on screen and laid out before the entry's rectangle can be relied on.
    // That rectangle is in viewport coordinates, which is why the clicks go to list->viewport()
    // and not to the list.
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QListWidgetItem* entry = list->item(0);
    const QRect where = list->visualItemRect(entry);
    QVERIFY(where.isValid());
    // A double-click is a press, a release, then a second press that is the double-click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
    // One click may select the entry but must not open the form.
    QVERIFY(!widgets::FormRegistry::instance().isOpen(QStringLiteral("ostform")));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where.center());
    widgets::Form* ostform = widgets::FormRegistry::instance().form(QStringLiteral("ostform"));
    QVERIFY(ostform);
    auto* data1 = ostform->findChild<store::DataControl*>("Data1");
    QCOMPARE(data1->field(QStringLiteral("item")).toString(), QStringLiteral("SCALE-02"));
    QCOMPARE(data1->field(QStringLiteral("actionreqd")).toString(), QStringLiteral("Clean"));

    // From the keyboard: an action chosen in its day, then Enter.
    auto* first = view->findChild<QListWidget*>(
        QStringLiteral("dayList%1").arg(days.cell(QDate(2024, 3, 1))));
    // Enter acts on the current entry, and focus alone need not make one current, so row 0 is
    // chosen first.
    first->setFocus();
    first->setCurrentRow(0);
    QTest::keyClick(first, Qt::Key_Return);
    // data1 still belongs to the form opened by the double-click: choosing another action moves
    // that form to PUMP-01.
    QCOMPARE(data1->field(QStringLiteral("item")).toString(), QStringLiteral("PUMP-01"));
    QVERIFY(dialogs.messages().isEmpty());
}

void TestMonthView::savedCalendarReadBack() {
    TestFolder f;
    fill(f);
    test::ScriptedFileDialogs names;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ostrel.ics"));
    names.answer(path);
    test::FormDriver schedules(QStringLiteral("schedulesform"), {}, registerForms);
    schedules.click(QStringLiteral("saveCalendarButton"));
    QCOMPARE(names.suggested(), QStringList{"Ostrel.ics"});

    QProcess py;
    // Needs the icalendar package for this Python; without it the script ends with a nonzero exit
    // code and the test fails below. It prints one array per event: UID, start, summary and
    // description, read by index 0 to 3.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, json, icalendar\n"
                             "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                             "print(json.dumps([[str(e['UID']), e.decoded('DTSTART').isoformat(), "
                             "str(e['SUMMARY']), str(e['DESCRIPTION'])] for e in "
                             "cal.walk('VEVENT')]))\n"),
              path});
    QVERIFY(py.waitForFinished(60000));
    QCOMPARE(py.exitCode(), 0);
    QMap<QString, QJsonArray> found;
    for (const QJsonValue& v : QJsonDocument::fromJson(py.readAllStandardOutput()).array())
        found.insert(v.toArray()[2].toString(), v.toArray());

    // Every action due within a year, the overdue ones included, as the register holds it.
    auto rows = f.db().prepare(QStringLiteral(
        "select id, item, actionreqd, nextdate from ostreltable where nextdate <= ?"));
    // Today plus 365 days is 2025-03-15, which leaves out LATHE-9 on 2025-04-19. There is no lower
    // bound, so PUMP-01 from 1 March is included. Parameters count from 1, columns from 0.
    rows->bind(1, Today.addDays(365).toString(Qt::ISODate));
    int count = 0;
    while (rows->step()) {
        ++count;
        const QString summary = rows->value(1).toString() + ": " + rows->value(2).toString();
        QVERIFY2(found.contains(summary), qPrintable(summary));
        const QJsonArray e = found.value(summary);
        QCOMPARE(e[0].toString(), store::IcsCalendar::uid(rows->int64(0), f.databasePath()));
        // isoformat() gives a bare date such as 2024-03-20 for an all-day event; a start with a
        // time would add 'T' and the hours and not match.
        QCOMPARE(e[1].toString(), rows->value(3).toString());
        QCOMPARE(e[3].toString(), QStringLiteral("Responsibility: Ann\nMethod: Visual"));
    }
    QCOMPARE(count, 4);
    // The loop shows that no due action is missing; equal sizes show that no further summary, such
    // as that of LATHE-9 or ANVIL-0, was written.
    QCOMPARE(found.size(), count);
}

void TestMonthView::calendarThatCannotBeSaved() {
    TestFolder f;
    fill(f);
    test::ScriptedDialogs dialogs;
    test::ScriptedFileDialogs names;
    QTemporaryDir dir;
    // The parent folder does not exist, so opening the file for writing fails whatever rights the
    // user running the test has.
    const QString path = dir.filePath(QStringLiteral("no such folder/ostrel.ics"));
    names.answer(path);
    test::FormDriver schedules(QStringLiteral("schedulesform"), {}, registerForms);
    schedules.click(QStringLiteral("saveCalendarButton"));
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages().first().startsWith("The calendar could not be saved as " + path));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestMonthView)
#include "tst_monthview.moc"
