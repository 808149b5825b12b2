#pragma once

// The date 10 March 2000 as people type it in several locales (two-digit years, no leading
// zeros, ISO), with the four-digit short date each box then shows back.

#include <QDate>
#include <QLocale>
#include <QTest>

namespace ostrel::test {

inline QDate typedDate() {
    return QDate(2000, 3, 10);
}

// Columns: locale (QString), typed (QString), shownBack (QString).
inline void addTypedDateRows() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownBack");
    QTest::newRow("en_US two-digit year") << "en_US"
                                          << "3/10/00"
                                          << "3/10/2000";
    QTest::newRow("en_US ISO") << "en_US"
                               << "2000-03-10"
                               << "3/10/2000";
    QTest::newRow("en_GB two-digit year") << "en_GB"
                                          << "10/3/00"
                                          << "10/03/2000";
    QTest::newRow("de_DE two-digit year") << "de_DE"
                                          << "10.3.00"
                                          << "10.03.2000";
    QTest::newRow("de_DE ISO") << "de_DE"
                               << "2000-03-10"
                               << "10.03.2000";
    QTest::newRow("fr_FR two-digit year") << "fr_FR"
                                          << "10/03/00"
                                          << "10/03/2000";
    QTest::newRow("ja_JP two-digit year") << "ja_JP"
                                          << "00/3/10"
                                          << "2000/03/10";
}

// The user's locale for one test; the C locale again afterwards.
class LocaleForTest {
public:
    explicit LocaleForTest(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~LocaleForTest() { QLocale::setDefault(QLocale::c()); }
    LocaleForTest(const LocaleForTest&) = delete;
    LocaleForTest& operator=(const LocaleForTest&) = delete;
};

}  // namespace ostrel::test
