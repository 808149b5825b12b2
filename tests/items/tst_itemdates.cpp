/*
 * Types one date in the ways different locales write it, and checks what the box shows back and
 * what the table stores. Whatever the locale and the typed form, the stored text must be
 * 2000-03-10.
 */
#include <QtTest>

#include "store/base/Clock.h"
#include "tests/items/ItemFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/forms/TypedDates.h"

using namespace ostrel;
using test::ItemFormDriver;

// The Date Purchased box reads a date as the user types it in their locale.
class TestItemDates : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row, so no result depends on the day the test is run.
    void init() { store::Clock::setToday(QDate(2026, 12, 22)); }
    void cleanup() { store::Clock::setToday(QDate()); }

    void typedDateIsStored_data() { test::addTypedDateRows(); }
    void typedDateIsStored();
};

void TestItemDates::typedDateIsStored() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shownBack);
    // Set before the form is built and, being declared first, undone last.
    test::LocaleForTest inLocale(locale);
    test::TestFolder folder;
    test::ScriptedDialogs dialogs;

    ItemFormDriver d;
    d.form->activateWindow();
    // Without an active window the focus change below might not reach the date box.
    QVERIFY(QTest::qWaitForWindowActive(d.form));
    d.click("cmdAdd");
    d.type("txtFields(0)", "Bench-05");
    d.type("SSDate", typed);
    d.typingTarget("txtFields(1)")->setFocus();  // leaving the box shows what was read
    QCOMPARE(d.text("SSDate"), shownBack);
    d.click("cmdUpdate");

    QCOMPARE(dialogs.messages(), QStringList{"Record Updated"});
    QCOMPARE(folder.scalar("select datepurchased from itemtable where item = 'Bench-05'"),
             QVariant("2000-03-10"));
    QCOMPARE(d.text("SSDate"), shownBack);
}

QTEST_MAIN(TestItemDates)
#include "tst_itemdates.moc"
