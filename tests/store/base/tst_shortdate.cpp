/*
 * Checks that a date is written in the locale's short form with a four-digit year, and that typed
 * text is read as the right day or refused. ShortDate takes its locale from the process-wide
 * default and, for two-digit years, today's date from Clock, so a test sets these before it calls
 * format() or parse(). Both are shared by all the tests, and cleanup() puts them back between
 * rows. The ISO form used for storage is tested apart, through toIso() and fromIso(), with no
 * locale set.
 */
#include <QtTest>

#include "store/base/Clock.h"
#include "store/base/ShortDate.h"

using ostrel::store::Clock;
using ostrel::store::ShortDate;

class ShortDateTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this by its name after every data row, failed ones included. Without it, a
    // row's locale or a today in 2090 would still hold in the next test.
    void cleanup() {
        QLocale::setDefault(QLocale::c());
        Clock::setToday(QDate());
    }

    void yearIsAlwaysFourDigits_data();
    void yearIsAlwaysFourDigits();
    void roundTripsAcrossTheRange_data();
    void roundTripsAcrossTheRange();
    void readsWhatPeopleType_data();
    void readsWhatPeopleType();
    void refusesWhatIsNoDate_data();
    void refusesWhatIsNoDate();
    void storageForm_data();
    void storageForm();
};

void ShortDateTest::yearIsAlwaysFourDigits_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
    // Day and month are different single digits, so a swapped order and a missing or needless
    // leading zero both show in the text.
    QTest::addColumn<QString>("written");  // 4 March 2025
    QTest::newRow("en_US") << "en_US"
                           << "M/d/yyyy"
                           << "3/4/2025";
    QTest::newRow("en_GB") << "en_GB"
                           << "dd/MM/yyyy"
                           << "04/03/2025";
    QTest::newRow("de_DE") << "de_DE"
                           << "dd.MM.yyyy"
                           << "04.03.2025";
    QTest::newRow("ja_JP") << "ja_JP"
                           << "yyyy/MM/dd"
                           << "2025/03/04";
}

// The two-digit year of en_US would read 3/4/25 back as 1925.
void ShortDateTest::yearIsAlwaysFourDigits() {
    QFETCH(QString, locale);
    QFETCH(QString, pattern);
    QFETCH(QString, written);
    // Has to come first: pattern(), format() and parse() are given no locale.
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(ShortDate::pattern(), pattern);
    QCOMPARE(ShortDate::format(QDate(2025, 3, 4)), written);
    QCOMPARE(ShortDate::parse(written), QDate(2025, 3, 4));
}

void ShortDateTest::roundTripsAcrossTheRange_data() {
    QTest::addColumn<QString>("locale");
    // The list mixes day, month and year first, several separators, and locales whose own digits
    // are not 0 to 9, such as fa_IR.
    for (const char* name : {"en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "ko_KR", "nl_NL", "hu_HU",
                             "zh_CN", "ar_EG", "fa_IR", "C"})
        QTest::newRow(name) << name;
}

void ShortDateTest::roundTripsAcrossTheRange() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    // Besides both ends of the range, these are dates where the calendar or the text changes: 100
    // and 1900 are no leap years, though 104 and 2000 are; years 999 and 1000 differ in digits;
    // and 1925 and 2025 would look the same with two-digit years.
    QList<QDate> dates = {ShortDate::minimum(), ShortDate::maximum(), QDate(100, 2, 28),
                          QDate(104, 2, 29),    QDate(1900, 2, 28),   QDate(2000, 2, 29),
                          QDate(1925, 3, 4),    QDate(2025, 3, 4),    QDate(9996, 2, 29),
                          QDate(999, 12, 31),   QDate(1000, 1, 1)};
    // A step prime to the lengths of week, month and year reaches every day, month and year form.
    for (QDate d = ShortDate::minimum(); d <= ShortDate::maximum(); d = d.addDays(997)) dates << d;
    for (const QDate& d : dates) {
        const QString text = ShortDate::format(d);
        // Names the date when format() gives nothing, as the empty text itself would not tell
        // which one failed.
        QVERIFY2(!text.isEmpty(), qPrintable(d.toString(Qt::ISODate)));
        QCOMPARE(ShortDate::parse(text), d);
        // Spaces around a date are accepted, as they easily come along when text is pasted.
        QCOMPARE(ShortDate::parse(" " + text + " "), d);
    }
}

void ShortDateTest::readsWhatPeopleType_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("read");
    QTest::addColumn<QString>("shownBack");
    // With today in 2026 the two-digit years cover 1947 to 2046, from 79 years back to 20 ahead.
    // That is exactly 100 years, so each pair of digits means one year: 46 is 2046 and 47 is 1947.
    // With today in 2090 the window is 2011 to 2110, and 05 becomes 2105.
    const QDate today(2026, 12, 22);
    // Read with day and month swapped, this would be 3 January, so a wrong order cannot pass.
    const QDate march1(2026, 3, 1);
    struct Row {
        const char* name;
        const char* locale;
        QDate today;
        const char* typed;
        QDate read;
        const char* shownBack;
    };
    const Row rows[] = {
        {"en_US two-digit year", "en_US", today, "3/1/26", march1, "3/1/2026"},
        {"en_US leading zeros", "en_US", today, "03/01/26", march1, "3/1/2026"},
        {"en_US 20 years ahead", "en_US", today, "3/1/46", QDate(2046, 3, 1), "3/1/2046"},
        {"en_US 79 years back", "en_US", today, "3/1/47", QDate(1947, 3, 1), "3/1/1947"},
        {"en_US leap day of 2000", "en_US", today, "2/29/00", QDate(2000, 2, 29), "2/29/2000"},
        {"en_US window follows the clock", "en_US", QDate(2090, 6, 1), "3/1/05", QDate(2105, 3, 1),
         "3/1/2105"},
        {"en_US four digits", "en_US", today, "3/1/2026", march1, "3/1/2026"},
        {"en_US ISO", "en_US", today, "2026-03-01", march1, "3/1/2026"},
        {"en_GB two-digit year", "en_GB", today, "01/03/26", march1, "01/03/2026"},
        {"en_GB no leading zeros", "en_GB", today, "1/3/26", march1, "01/03/2026"},
        {"en_GB ISO", "en_GB", today, "2026-03-01", march1, "01/03/2026"},
        {"de_DE two-digit year", "de_DE", today, "1.3.26", march1, "01.03.2026"},
        {"de_DE four digits", "de_DE", today, "01.03.2026", march1, "01.03.2026"},
        {"de_DE ISO", "de_DE", today, "2026-3-1", march1, "01.03.2026"},
        {"fr_FR two-digit year", "fr_FR", today, "01/03/26", march1, "01/03/2026"},
        {"fr_FR ISO", "fr_FR", today, "2026-03-01", march1, "01/03/2026"},
        {"ja_JP two-digit year first", "ja_JP", today, "26/03/01", march1, "2026/03/01"},
        {"ja_JP ISO", "ja_JP", today, "2026-03-01", march1, "2026/03/01"},
        {"ko_KR two-digit year", "ko_KR", today, "26. 3. 1.", march1, "2026. 3. 1."},
        {"it_IT two-digit year", "it_IT", today, "01/03/47", QDate(1947, 3, 1), "01/03/1947"},
        {"sv_SE ISO is its own form", "sv_SE", today, "2026-03-01", march1, "2026-03-01"},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.locale << r.today << r.typed << r.read << r.shownBack;
}

// The locale's own short form, two-digit years placed near today, and ISO are all read; what was
// read is written back with four digits.
void ShortDateTest::readsWhatPeopleType() {
    QFETCH(QString, locale);
    QFETCH(QDate, today);
    QFETCH(QString, typed);
    QFETCH(QDate, read);
    QFETCH(QString, shownBack);
    QLocale::setDefault(QLocale(locale));
    // The day has to be set before parse(), which places two-digit years around it; otherwise the
    // expected years would shift as time goes by.
    Clock::setToday(today);
    QCOMPARE(ShortDate::parse(typed), read);
    QCOMPARE(ShortDate::format(ShortDate::parse(typed)), shownBack);
}

void ShortDateTest::refusesWhatIsNoDate_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "  ";
    QTest::newRow("words") << "tomorrow";
    // The shape is right but the day does not exist; it must not roll over to 1 March.
    QTest::newRow("no 29 February in 2001") << "2/29/2001";
    QTest::newRow("no month 13") << "13/1/2020";
    // The locale is US English, month first. There is no month 31, and parse() may not try the
    // other order instead.
    QTest::newRow("day and month swapped") << "31/12/2020";
    QTest::newRow("before year 100") << "12/31/0099";
    // This test sets no today, but the row holds in either century: neither 1947 nor 2047 is a
    // leap year.
    QTest::newRow("no 29 February in 1947") << "2/29/47";
    QTest::newRow("ISO without its year") << "03-01";
    // The ISO form is read only with a four-digit year, as 26-03-01 could also mean the 26th.
    QTest::newRow("ISO with a two-digit year") << "26-03-01";
    QTest::newRow("trailing text") << "1/1/2020x";
}

void ShortDateTest::refusesWhatIsNoDate() {
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(!ShortDate::parse(text).isValid());
}

void ShortDateTest::storageForm_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("iso");
    // The year is padded to four digits, so that stored texts sort in the order of their dates.
    QTest::newRow("first") << QDate(100, 1, 1) << "0100-01-01";
    QTest::newRow("leap day") << QDate(2000, 2, 29) << "2000-02-29";
    QTest::newRow("last") << QDate(9999, 12, 31) << "9999-12-31";
}

void ShortDateTest::storageForm() {
    QFETCH(QDate, date);
    QFETCH(QString, iso);
    QCOMPARE(ShortDate::toIso(date), iso);
    QCOMPARE(ShortDate::fromIso(iso), date);
    QVERIFY(ShortDate::toIso(QDate()).isEmpty());
    // Storage is stricter than typing: parse() accepts 2026-3-1 and spaces around a date, while
    // here an unpadded part or one trailing space makes the date invalid.
    for (const char* bad : {"", "2001-02-29", "100-01-01", "2000-2-29", "abc", "2000-02-29 "})
        QVERIFY2(!ShortDate::fromIso(QString::fromLatin1(bad)).isValid(), bad);
}

QTEST_GUILESS_MAIN(ShortDateTest)
#include "tst_shortdate.moc"
