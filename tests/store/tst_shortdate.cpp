/*
 * Tests how ShortDate writes and reads dates, in the short form of the current locale and in the
 * ISO form used for storage. The locale is passed through QLocale::setDefault, which holds for the
 * whole process, so the tests of the local form set it first and cleanup() puts it back. Reading
 * must undo writing over the whole range, and text that is no date must give an invalid QDate.
 */
#include <QtTest>

#include "store/ShortDate.h"

using ostrel::store::ShortDate;

class ShortDateTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every data row, also a failed one, so no locale leaks into the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void yearIsAlwaysFourDigits_data();
    void yearIsAlwaysFourDigits();
    void roundTripsAcrossTheRange_data();
    void roundTripsAcrossTheRange();
    void refusesWhatIsNoDate_data();
    void refusesWhatIsNoDate();
    void storageForm_data();
    void storageForm();
};

void ShortDateTest::yearIsAlwaysFourDigits_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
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
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(ShortDate::pattern(), pattern);
    QCOMPARE(ShortDate::format(QDate(2025, 3, 4)), written);
    QCOMPARE(ShortDate::parse(written), QDate(2025, 3, 4));
}

void ShortDateTest::roundTripsAcrossTheRange_data() {
    QTest::addColumn<QString>("locale");
    // The mix covers day, month and year first, and locales such as ar_EG and fa_IR whose usual
    // digits are not 0 to 9.
    for (const char* name : {"en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "ko_KR", "nl_NL", "hu_HU",
                             "zh_CN", "ar_EG", "fa_IR", "C"})
        QTest::newRow(name) << name;
}

void ShortDateTest::roundTripsAcrossTheRange() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    // Edges of the calendar: 100 and 1900 are no leap years while 104, 2000 and 9996 are, and the
    // year 999 turns into 1000.
    QList<QDate> dates = {ShortDate::minimum(), ShortDate::maximum(), QDate(100, 2, 28),
                          QDate(104, 2, 29),    QDate(1900, 2, 28),   QDate(2000, 2, 29),
                          QDate(1925, 3, 4),    QDate(2025, 3, 4),    QDate(9996, 2, 29),
                          QDate(999, 12, 31),   QDate(1000, 1, 1)};
    // A step prime to the lengths of week, month and year reaches every day, month and year form.
    for (QDate d = ShortDate::minimum(); d <= ShortDate::maximum(); d = d.addDays(997)) dates << d;
    // The steps of 997 days add some 3,600 dates for each locale.
    for (const QDate& d : dates) {
        const QString text = ShortDate::format(d);
        QVERIFY2(!text.isEmpty(), qPrintable(d.toString(Qt::ISODate)));
        QCOMPARE(ShortDate::parse(text), d);
        // Spaces around a local date are ignored, unlike in the ISO form, where storageForm()
        // expects "2000-02-29 " to be refused.
        QCOMPARE(ShortDate::parse(" " + text + " "), d);
    }
}

void ShortDateTest::refusesWhatIsNoDate_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "  ";
    QTest::newRow("words") << "tomorrow";
    QTest::newRow("no 29 February in 2001") << "2/29/2001";
    QTest::newRow("no month 13") << "13/1/2020";
    // Valid when read day first, but parse() must not fall back to another order than the
    // locale's.
    QTest::newRow("day and month swapped") << "31/12/2020";
    // One day before the earliest date, 1 January 100.
    QTest::newRow("before year 100") << "12/31/0099";
    QTest::newRow("two-digit year") << "3/4/25";
    QTest::newRow("ISO") << "2020-01-01";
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
    // The year is padded to four digits, so stored dates sort as text in calendar order.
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
    // Unpadded parts are refused as well as impossible days: "100-01-01" is not taken for
    // "0100-01-01".
    for (const char* bad : {"", "2001-02-29", "100-01-01", "2000-2-29", "abc", "2000-02-29 "})
        QVERIFY2(!ShortDate::fromIso(QString::fromLatin1(bad)).isValid(), bad);
}

QTEST_GUILESS_MAIN(ShortDateTest)
#include "tst_shortdate.moc"
