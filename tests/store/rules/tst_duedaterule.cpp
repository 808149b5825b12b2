/*
 * Checks how a next due date is worked out from an action date and a number of days, how it is
 * written into a pending record, and which records the overdue query lists. Data tables drive the
 * calculation first, once for results and once for error numbers. The apply test then runs it
 * between two DataControl objects on one test database: a period is looked up in the first and the
 * date goes into the new record of the second. The overdue tests compare the query text and then
 * run it through SqlText::parse.
 */
#include <QtTest>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/reading/SqlText.h"
#include "store/records/DataControl.h"
#include "store/rules/DueDateRule.h"
#include "store/rules/OverdueQuery.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::DueDateRule;
using store::OverdueQuery;

class DueDateRuleTest : public QObject {
    Q_OBJECT

private slots:
    // Action dates such as 2/28/2000 and the date inside the query text are in US order. Without
    // this default the results would depend on the locale of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void nextDate_data();
    void nextDate();
    void nextDateFailures_data();
    void nextDateFailures();
    void applyWritesTheNextDate_data();
    void applyWritesTheNextDate();
    void overdueText();
    void overdueListsWhatIsDueOnOrBeforeToday();
};

void DueDateRuleTest::nextDate_data() {
    QTest::addColumn<QDate>("actionDate");
    QTest::addColumn<QVariant>("days");
    QTest::addColumn<QVariant>("expected");
    // The year 2000 has a 29 February, so 7 days count one day to the 29th and six more to 6
    // March.
    const QDate leap(2000, 2, 28);
    QTest::newRow("30 days over a leap day") << leap << QVariant(30) << QVariant("2000-03-29");
    QTest::newRow("7 days over a leap day") << leap << QVariant(7) << QVariant("2000-03-06");
    QTest::newRow("0 days is the action date") << leap << QVariant(0) << QVariant("2000-02-28");
    // Empty days mean no next date at all, which differs from 0 days, where the action date itself
    // is the result.
    QTest::newRow("days empty") << leap << QVariant() << QVariant();
    QTest::newRow("days an empty text") << leap << QVariant("") << QVariant();
    QTest::newRow("days as stored text") << leap << QVariant("365") << QVariant("2001-02-27");
    // 1.9 counts as one day and gives 29 February; rounding to 2 would give 1 March.
    QTest::newRow("fraction cut") << leap << QVariant(1.9) << QVariant("2000-02-29");
    // 1900 is divisible by 100 but not by 400, so the day after 28 February is 1 March.
    QTest::newRow("no leap day in 1900")
        << QDate(1900, 2, 28) << QVariant(1) << QVariant("1900-03-01");
    // Both ends of the range are still valid results. The failure table starts one day further on
    // at each end.
    QTest::newRow("up to the last date")
        << QDate(9999, 12, 30) << QVariant(1) << QVariant("9999-12-31");
    QTest::newRow("back to the first date")
        << QDate(100, 1, 2) << QVariant(-1) << QVariant("0100-01-01");
}

void DueDateRuleTest::nextDate() {
    QFETCH(QDate, actionDate);
    QFETCH(QVariant, days);
    QFETCH(QVariant, expected);
    const QVariant next = DueDateRule::nextDate(actionDate, days);
    // Compared before the text, because a null variant also converts to an empty string and the
    // two could not be told apart afterwards.
    QCOMPARE(next.isNull(), expected.isNull());
    if (!expected.isNull()) QCOMPARE(next.toString(), expected.toString());
}

void DueDateRuleTest::nextDateFailures_data() {
    QTest::addColumn<QDate>("actionDate");
    QTest::addColumn<QVariant>("days");
    QTest::addColumn<int>("number");
    QTest::newRow("beyond 9999-12-31")
        << QDate(9999, 12, 31) << QVariant(1) << store::errors::InvalidDate;
    QTest::newRow("before 0100-01-01")
        << QDate(100, 1, 1) << QVariant(-1) << store::errors::InvalidDate;
    // 1e300 fits no integer type, so the count must end as a date error instead of wrapping round
    // to some valid day.
    QTest::newRow("huge count") << QDate(2000, 1, 1) << QVariant(1e300)
                                << store::errors::InvalidDate;
    // A missing action date is an error, while missing days just give an empty result.
    QTest::newRow("no action date") << QDate() << QVariant(7) << store::errors::InvalidDate;
    QTest::newRow("days no number")
        << QDate(2000, 1, 1) << QVariant("weekly") << store::errors::InvalidNumber;
}

void DueDateRuleTest::nextDateFailures() {
    QFETCH(QDate, actionDate);
    QFETCH(QVariant, days);
    QFETCH(int, number);
    try {
        DueDateRule::nextDate(actionDate, days);
        // Reached only when nextDate returned normally. An exception of another type is not caught
        // here and fails the test as well.
        QFAIL("no failure");
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number(), number);
    }
}

void DueDateRuleTest::applyWritesTheNextDate_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("actionDate");
    QTest::addColumn<int>("error");  // 0 for none
    QTest::addColumn<QVariant>("nextdate");
    QTest::newRow("monthly") << "Monthly"
                             << "2/28/2000" << 0 << QVariant("2000-03-29");
    QTest::newRow("weekly") << "Weekly"
                            << "2/28/2000" << 0 << QVariant("2000-03-06");
    QTest::newRow("zero days") << "On the day"
                               << "2/28/2000" << 0 << QVariant("2000-02-28");
    QTest::newRow("no days") << "As Required"
                             << "2/28/2000" << 0 << QVariant();
    // In rows with an error the last column is not compared; the test looks for the placeholder
    // date it put into the record instead.
    QTest::newRow("period miss") << "Fortnightly"
                                 << "2/28/2000" << int(store::errors::NoCurrentRecord)
                                 << QVariant("untouched");
    QTest::newRow("empty date") << "Monthly"
                                << "" << int(store::errors::InvalidDate) << QVariant("untouched");
    // Read in US order this has month 28, so it must be refused and not silently taken as day
    // first.
    QTest::newRow("unreadable date")
        << "Monthly"
        << "28/2/2000" << int(store::errors::InvalidDate) << QVariant("untouched");
    // The action date itself is valid here; adding the 30 days of Monthly is what passes the last
    // date.
    QTest::newRow("beyond the last date")
        << "Monthly"
        << "12/31/9999" << int(store::errors::InvalidDate) << QVariant("untouched");
}

// The rule as the action form runs it, on a table-mode period list and a pending scheduled action.
void DueDateRuleTest::applyWritesTheNextDate() {
    QFETCH(QString, frequency);
    QFETCH(QString, actionDate);
    QFETCH(int, error);
    QFETCH(QVariant, nextdate);
    test::TestFolder folder;
    const struct {
        const char* period;
        QVariant days;
    } periods[] = {{"Weekly", 7}, {"Monthly", 30}, {"On the day", 0}, {"As Required", QVariant()}};
    for (const auto& p : periods)
        folder.exec("insert into periodtable (period, days) values (?, ?)", {p.period, p.days});

    // No index is set on the period list here, so the check further down shows that apply selects
    // it.
    store::DataControl periodList("Data13");
    periodList.setDatabaseName(folder.databasePath());
    periodList.setRecordSource("periodtable");
    periodList.refresh();
    store::DataControl actions("Data1");
    actions.setDatabaseName(folder.databasePath());
    actions.setRecordSource("ostreltable");
    actions.refresh();
    actions.addNew();
    actions.setField("item", "LTH-001");
    // An old date stands in the field beforehand, so a failed run can be seen to leave it alone
    // and a period without days can be seen to clear it.
    actions.setField("nextdate", "1999-01-01");

    try {
        DueDateRule::apply(periodList, frequency, actionDate, actions);
        // Also catches a row that expects an error when apply returns without one, since its
        // number is not 0.
        QCOMPARE(error, 0);
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number(), error);
    }
    // Holds for the failing rows too: a bad date or an unknown period still leaves periodindex
    // selected and the new record pending.
    QCOMPARE(periodList.index(), QString("periodindex"));
    QCOMPARE(actions.editMode(), store::DataControl::EditMode::AddNew);  // not committed
    const QVariant written = actions.field("nextdate");
    if (error) {
        QCOMPARE(written.toString(), QString("1999-01-01"));
    } else if (nextdate.isNull()) {
        QVERIFY2(written.isNull() || written.toString().isEmpty(), qPrintable(written.toString()));
    } else {
        QCOMPARE(written.toString(), nextdate.toString());
        // Saving is left to the caller of apply. Only after this update can the date be read back
        // from the table.
        actions.update();
        QCOMPARE(folder.scalar("select nextdate from ostreltable").toString(), nextdate.toString());
    }
}

// The two endings differ in more than the sort: the ordered text has no closing semicolon, the
// plain one has.
void DueDateRuleTest::overdueText() {
    const QDate today(2026, 12, 22);
    QCOMPARE(OverdueQuery::text(today, OverdueQuery::Ending::OrderByItem),
             QString("select [item],[actionreqd] from ostreltable where "
                     "[nextdate]<=datevalue(\"12/22/2026\")order by item"));
    QCOMPARE(OverdueQuery::text(today, OverdueQuery::Ending::Plain),
             QString("select [item],[actionreqd] from ostreltable where "
                     "[nextdate]<=datevalue(\"12/22/2026\");"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = OverdueQuery::text(QDate(2025, 3, 4), OverdueQuery::Ending::Plain);
    // Put back before the check, because a failing QVERIFY2 leaves the function at once and the
    // tests after it would run with German dates.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(german.contains("datevalue(\"04.03.2025\");"), qPrintable(german));
}

void DueDateRuleTest::overdueListsWhatIsDueOnOrBeforeToday() {
    test::TestFolder folder;
    const QDate today(2025, 3, 4);
    // Rows are entered out of item order, so the expected list also proves the sort. Today is
    // included by the <= comparison, and the empty date drops out because a comparison with null
    // is not true.
    const struct {
        const char* item;
        QVariant nextdate;
    } rows[] = {{"Yesterday", "2025-03-03"},
                {"Today", "2025-03-04"},
                {"Tomorrow", "2025-03-05"},
                {"Never", QVariant()},
                {"Long ago", "0100-01-01"}};
    for (const auto& r : rows)
        folder.exec("insert into ostreltable (item, actionreqd, nextdate) values (?, 'Service', ?)",
                    {r.item, r.nextdate});
    const store::SqlQuery q =
        store::SqlText::parse(OverdueQuery::text(today, OverdueQuery::Ending::OrderByItem));
    // The parsed query gives its statement for the dialect of the open database and its values
    // separately; they have to be bound before the first step.
    auto st = folder.db().prepare(q.statementText(folder.db().dialect()));
    st->bindAll(q.boundValues());
    QStringList items;
    while (st->step()) items << st->value(0).toString();
    QCOMPARE(items, (QStringList{"Long ago", "Today", "Yesterday"}));
}

QTEST_GUILESS_MAIN(DueDateRuleTest)
#include "tst_duedaterule.moc"
