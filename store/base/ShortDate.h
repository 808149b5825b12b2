#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace ostrel::store {

// The user's short date form, always written with a four-digit year. Dates from 100-01-01 to
// 9999-12-31 round-trip in every locale. Reading also takes what people type: the locale's own
// form with a two-digit year (placed within the 80 years before and 20 years after today's year,
// today from the Clock), a day or month without its leading zero, and ISO yyyy-MM-dd.
class ShortDate {
public:
    static QDate minimum() { return QDate(100, 1, 1); }
    static QDate maximum() { return QDate(9999, 12, 31); }

    static QString pattern(const QLocale& locale = QLocale());
    static QString format(const QDate& date, const QLocale& locale = QLocale());
    // Invalid QDate when the text is empty, unreadable or outside the range.
    static QDate parse(const QString& text, const QLocale& locale = QLocale());
    // Only the form that format() writes (dates the system hands to the engine in SQL texts).
    static QDate parseExact(const QString& text, const QLocale& locale = QLocale());

    // Storage form yyyy-MM-dd (four-digit year, zero padded).
    static QString toIso(const QDate& date);
    static QDate fromIso(const QString& iso);

private:
    static QDate parseAnew(const QString& text, const QLocale& locale);
};

}  // namespace ostrel::store
