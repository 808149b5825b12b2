/*
 * Types text that looks like a date into the days box of the schedules form and checks, in three
 * locales, that Calculate takes the leading number from it. Each data row pairs a locale and a
 * typed text with the days expected. The test then compares the record source, the box and the
 * listed items with values worked out from the same fixture.
 */
#include <QtTest>

#include "store/base/Clock.h"
#include "store/base/ShortDate.h"
#include "tests/schedules/SchedulesFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/forms/TypedDates.h"

using namespace ostrel;
using test::SchedulesFormDriver;

// In every locale the lists hand the engine four-digit dates, and the typed number of days is a
// number, whatever it looks like.
class TestSchedulesDates : public QObject {
    Q_OBJECT

private slots:
    void typedDaysAreNoDate_data();
    void typedDaysAreNoDate();
};

void TestSchedulesDates::typedDaysAreNoDate_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("days");
    for (const char* locale : {"en_US", "de_DE", "ja_JP"}) {
        const QString name = QString::fromLatin1(locale);
        // Reading stops where the text no longer continues a number: "3/1/26" gives 3 at the first
        // slash, and "10.3.00" moves the date by 10 whole days.
        QTest::newRow(qPrintable(name + " a short date")) << name << "3/1/26" << 3;
        QTest::newRow(qPrintable(name + " a German date")) << name << "10.3.00" << 10;
        QTest::newRow(qPrintable(name + " an ISO date")) << name << "2000-03-10" << 2000;
        QTest::newRow(qPrintable(name + " two digits")) << name << "26" << 26;
    }
}

void TestSchedulesDates::typedDaysAreNoDate() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(int, days);
    // Lives until the function returns, so the form and the expected short date below are
    // formatted under the same locale.
    test::LocaleForTest inLocale(locale);
    store::Clock::setToday(test::scheduleToday());
    test::TestFolder folder;
    test::fillDueActions(folder);
    test::ScriptedDialogs dialogs;

    SchedulesFormDriver d;
    auto* text1 = d.child<QLineEdit>("Text1");
    text1->selectAll();
    QTest::keyClick(text1, Qt::Key_Delete);
    QTest::keyClicks(text1, typed);
    d.click("updatec");

    const QDate by = test::scheduleToday().addDays(days);
    QVERIFY(dialogs.shown().empty());
    QCOMPARE(text1->text(), typed);
    QCOMPARE(d.data()->recordSource(), "select * from ostreltable where [nextdate]<=datevalue(\"" +
                                           store::ShortDate::format(by) + "\")order by item");
    QStringList due;
    // Actions without a due day are left out, while overdue ones, whose dueIn is negative, count
    // as due.
    for (const auto& a : test::dueActions())
        if (a.dueIn && *a.dueIn <= days) due << a.item;
    due.sort();
    QCOMPARE(d.items(), due);
    store::Clock::setToday(QDate());
}

QTEST_MAIN(TestSchedulesDates)
#include "tst_schedulesdates.moc"
