/*
 * Drives a date picker bound to a one-row table and checks both what the widget shows and what
 * reaches the database. QtTest runs init before each test function and each data row; it builds
 * the window, the data control and the picker but reads nothing, so a test first calls open to
 * show the window and load the row. Tests that store a date then change the picker, commit by
 * update or by leaving the row, and read the column back with SQL, past the widgets. Cleanup tears
 * all this down again and resets the shared clock.
 */
#include <QAccessible>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/records/DataControl.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/bound/DatePicker.h"

using namespace ostrel;
using store::DataControl;
using store::ShortDate;

// The date picker bound to lastdate of a scheduled action, as the action form has it.
class TestDatePicker : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripsDates_data();
    void roundTripsDates();
    void emptyStaysNull();
    void unreadableTextIsRefusedByTheFile();
    void textCanBeReadAndSet();
    void calendarPicksADate();
    void emptyPickerCalendarOpensOnToday();
    void disabledPickerOpensNoCalendar();
    void focusedTextIsNamedByThePickersLabel();

private:
    void open();

    std::unique_ptr<test::TestFolder> folder_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
    std::unique_ptr<QWidget> window_;
    // Both objects are created with window_ as their parent and go when it does, so these pointers
    // are valid only between init and cleanup.
    DataControl* data_ = nullptr;
    widgets::DatePicker* picker_ = nullptr;
};

void TestDatePicker::init() {
    folder_ = std::make_unique<test::TestFolder>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
    // The table holds this single row, which is why later queries need no where clause. Its date
    // is the starting point that several tests compare against.
    folder_->exec("insert into ostreltable(item, lastdate) values ('P-1', '2023-05-06')");
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    data_ = new DataControl(QStringLiteral("Data1"), window_.get());
    data_->setDatabaseName(folder_->databasePath());
    data_->setMode(DataControl::Mode::Table);
    data_->setRecordSource(QStringLiteral("ostreltable"));
    picker_ = new widgets::DatePicker(QStringLiteral("SSDateCombo1"), window_.get());
    layout->addWidget(picker_);
    // Bound before the first refresh, so that the refresh in open delivers the row to the picker.
    picker_->bindTo(data_, QStringLiteral("lastdate"));
}

void TestDatePicker::cleanup() {
    // The window goes first and takes the data control with it while the folder holding its
    // database still exists.
    window_.reset();
    dialogs_.reset();
    folder_.reset();
    // The clock is set through a static call and would outlast this fixture, so a day fixed by one
    // test must not reach the next.
    store::Clock::setToday(QDate());
}

void TestDatePicker::open() {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    data_->refresh();
}

void TestDatePicker::roundTripsDates_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("iso");
    QTest::newRow("leap day") << QDate(2000, 2, 29) << QStringLiteral("2000-02-29");
    // A three-digit year shows the padding: year 100 is stored as 0100.
    QTest::newRow("earliest") << QDate(100, 1, 1) << QStringLiteral("0100-01-01");
    QTest::newRow("latest") << QDate(9999, 12, 31) << QStringLiteral("9999-12-31");
    // This row and the next share day and month and differ only in the century. If the year were
    // cut to 25 on the way, both would come back as the same date and one of them would fail.
    QTest::newRow("two-digit-looking year") << QDate(1925, 3, 4) << QStringLiteral("1925-03-04");
    QTest::newRow("this century") << QDate(2025, 3, 4) << QStringLiteral("2025-03-04");
}

void TestDatePicker::roundTripsDates() {
    QFETCH(QDate, date);
    QFETCH(QString, iso);
    open();
    QCOMPARE(picker_->date(), QDate(2023, 5, 6));

    // Typed as the user would, in the short date form.
    data_->edit();
    // Emptied first, otherwise the typed characters would join the date already shown.
    picker_->lineEdit()->clear();
    QTest::keyClicks(picker_->lineEdit(), ShortDate::format(date));
    QVERIFY(picker_->boundChanged());
    data_->update();
    // Read by SQL, so the stored ISO form is checked without relying on the picker's own parsing.
    QCOMPARE(folder_->scalar("select lastdate from ostreltable").toString(), iso);

    // Shown again from the file with its four-digit year.
    data_->refresh();
    QCOMPARE(picker_->date(), date);
    QCOMPARE(picker_->text(), ShortDate::format(date));
    // Pads the expected year to four digits, so 100 is looked for as 0100 while 2025 stays as it
    // is.
    QVERIFY2(picker_->text().contains(QString::number(date.year()).rightJustified(4, '0')),
             qPrintable(picker_->text()));
    // A value loaded from the file does not count as a change by the user.
    QVERIFY(!picker_->boundChanged());
}

void TestDatePicker::emptyStaysNull() {
    open();
    data_->edit();
    picker_->lineEdit()->selectAll();
    QTest::keyClick(picker_->lineEdit(), Qt::Key_Delete);
    QVERIFY(!picker_->date().isValid());
    // Empty text must give a null value and not an empty string, since the column is expected to
    // hold NULL after the update.
    QVERIFY(picker_->boundValue().isNull());
    data_->update();
    QVERIFY(folder_->scalar("select lastdate from ostreltable").isNull());
    data_->refresh();
    QCOMPARE(picker_->text(), QString());
}

void TestDatePicker::unreadableTextIsRefusedByTheFile() {
    open();
    data_->edit();
    picker_->setText(QStringLiteral("31/31/31x"));
    // The picker does not judge the text: it hands it on unchanged as a string, and the refusal
    // comes from the update below.
    QCOMPARE(picker_->boundValue(), QVariant(QStringLiteral("31/31/31x")));
    try {
        data_->update();
        // Reached only when update did not throw; QFAIL then ends the test.
        QFAIL("an unreadable date was stored");
    } catch (const store::EngineError& error) {
        QCOMPARE(error.number(), store::errors::InvalidDate);
    }
    // The refused update must leave the earlier date in place.
    QCOMPARE(folder_->scalar("select lastdate from ostreltable").toString(),
             QStringLiteral("2023-05-06"));
}

void TestDatePicker::textCanBeReadAndSet() {
    open();
    // Copying one picker's text into another counts as a change and is written by the commit.
    widgets::DatePicker actual(QStringLiteral("text2"));
    // This second picker is bound to nothing; it only supplies a date as text in the form pickers
    // show.
    actual.setDate(QDate(2024, 7, 1));
    data_->edit();
    picker_->setText(actual.text());
    QVERIFY(picker_->boundChanged());
    QCOMPARE(picker_->date(), QDate(2024, 7, 1));
    data_->update();
    QCOMPARE(folder_->scalar("select lastdate from ostreltable").toString(),
             QStringLiteral("2024-07-01"));
}

void TestDatePicker::calendarPicksADate() {
    open();
    auto* button = picker_->findChild<QToolButton*>();
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // Looked up after the click, so it does not matter whether the calendar exists from the start
    // or is made on first use.
    auto* calendar = picker_->findChild<QCalendarWidget*>();
    QVERIFY(calendar);
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2023, 5, 6));  // opens on the date shown
    QCOMPARE(calendar->minimumDate(), ShortDate::minimum());
    QCOMPARE(calendar->maximumDate(), ShortDate::maximum());

    // Keys must go to the inner widget that takes the calendar's focus, or to the calendar itself
    // if there is none. Right moves one day on, from 6 to 7 May, and Return picks it.
    QWidget* days = calendar->focusWidget() ? calendar->focusWidget() : calendar;
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(picker_->date(), QDate(2023, 5, 7));
    QVERIFY(picker_->boundChanged());
    // No edit call came before the pick: the changed picker is enough for the move to write the
    // row.
    data_->moveNext();  // leaving the row writes the picked date
    QCOMPARE(folder_->scalar("select lastdate from ostreltable").toString(),
             QStringLiteral("2023-05-07"));
}

void TestDatePicker::emptyPickerCalendarOpensOnToday() {
    // Fixed before the calendar opens, so the result depends neither on the machine's date nor on
    // the date in the row.
    store::Clock::setToday(QDate(2031, 8, 14));
    open();
    picker_->setDate(QDate());
    QCOMPARE(picker_->text(), QString());
    // F4 in the text box is the keyboard way to the calendar, beside the button used above.
    QTest::keyClick(picker_->lineEdit(), Qt::Key_F4);
    auto* calendar = picker_->findChild<QCalendarWidget*>();
    QVERIFY(calendar);
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2031, 8, 14));
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Escape);
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(picker_->text(), QString());  // closed without a pick
}

void TestDatePicker::disabledPickerOpensNoCalendar() {
    open();
    // Disabling the picker disables its child widgets too, so both the button and the text box
    // must ignore the input that follows.
    picker_->setEnabled(false);
    QTest::mouseClick(picker_->findChild<QToolButton*>(), Qt::LeftButton);
    QTest::keyClicks(picker_->lineEdit(), QStringLiteral("1"));
    auto* calendar = picker_->findChild<QCalendarWidget*>();
    // A calendar that was never made and one that stayed hidden are equally acceptable.
    QVERIFY(!calendar || !calendar->isVisible());
    QCOMPARE(picker_->date(), QDate(2023, 5, 6));
    QVERIFY(!picker_->boundChanged());
}

// What takes the focus is the picker's text box: a screen reader names it by the label tied to
// the picker, and again after the label's text changes; a name of the text box's own stands.
void TestDatePicker::focusedTextIsNamedByThePickersLabel() {
    auto* label = new QLabel(QStringLiteral("Actual Date:"), window_.get());
    // The buddy is the picker, not the text box inside it, so the label's name has to be carried
    // over to the box.
    label->setBuddy(picker_);
    window_->layout()->addWidget(label);
    open();
    // Asks whichever widget really has the focus for its accessible name. The fallback text makes
    // a missing focus show up as a readable mismatch.
    const auto focusedName = [] {
        QWidget* focused = QApplication::focusWidget();
        QAccessibleInterface* seen =
            focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
        return seen ? seen->text(QAccessible::Name) : QStringLiteral("<nothing focused>");
    };
    picker_->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), picker_->lineEdit());
    QCOMPARE(focusedName(), QStringLiteral("Actual Date:"));

    label->setText(QStringLiteral("Date Done:"));
    // Focus is dropped first because setFocus does nothing on a widget that already has it; the
    // new name is checked after a real focus change.
    picker_->lineEdit()->clearFocus();
    picker_->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), picker_->lineEdit());
    QCOMPARE(focusedName(), QStringLiteral("Date Done:"));

    picker_->lineEdit()->setAccessibleName(QStringLiteral("Date typed"));
    picker_->lineEdit()->clearFocus();
    picker_->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), picker_->lineEdit());
    QCOMPARE(focusedName(), QStringLiteral("Date typed"));
}

QTEST_MAIN(TestDatePicker)
#include "tst_DatePicker.moc"
