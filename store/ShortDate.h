#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace ostrel::store {

// The user's short date form, always with a four-digit year (the locale's two-digit year would
// read 3/4/25 back as 1925). Dates from 100-01-01 to 9999-12-31 round-trip in every locale.
class ShortDate {
public:
    static QDate minimum() { return QDate(100, 1, 1); }
    static QDate maximum() { return QDate(9999, 12, 31); }

    static QString pattern(const QLocale& locale = QLocale());
    static QString format(const QDate& date, const QLocale& locale = QLocale());
    // Invalid QDate when the text is empty, unreadable or outside the range.
    static QDate parse(const QString& text, const QLocale& locale = QLocale());

    // Storage form yyyy-MM-dd (four-digit year, zero padded).
    static QString toIso(const QDate& date);
    static QDate fromIso(const QString& iso);
};

}  // namespace ostrel::store
