#include "store/base/ShortDate.h"

#include <QCalendar>
#include <QRegularExpression>

#include "store/base/Clock.h"

namespace ostrel::store {

namespace {

// The locale's short date form with each run of y outside quoted literals replaced by `year`.
// A loose form also reads a day or month without its leading zero (d for dd, M for MM), as
// people type them; names of days and months are left as they are.
QString rewritten(const QString& format, const QString& year, bool loose) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            continue;
        }
        if (quoted || (c != u'y' && c != u'd' && c != u'M')) {
            out += c;
            continue;
        }
        qsizetype run = 1;
        while (i + 1 < format.size() && format[i + 1] == c) {
            ++i;
            ++run;
        }
        if (c == u'y')
            out += year;
        else if (loose && run == 2)
            out += c;
        else
            out += QString(run, c);
    }
    return out;
}

// A two-digit year lies within the 80 years before and the 20 years after this year.
int yearNear(int twoDigits, int thisYear) {
    int year = thisYear - thisYear % 100 + twoDigits;
    if (year > thisYear + 20) year -= 100;
    if (year <= thisYear - 80) year += 100;
    return year;
}

// Qt reads a two-digit year into the 1900s, where 29 February 00 does not exist. The Julian
// calendar has it, so the text is read there for its day, month and two digits of year alone.
QDate withTwoDigitYear(const QString& text, const QLocale& locale) {
    static const QCalendar julian(QCalendar::System::Julian);
    const QDate read = locale.toDate(
        text, rewritten(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("yy"), true),
        julian);
    if (!read.isValid()) return QDate();
    const QCalendar::YearMonthDay parts = julian.partsFromDate(read);
    return QDate(yearNear(parts.year % 100, Clock::today().year()), parts.month, parts.day);
}

QDate fromIsoText(const QString& text) {
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const auto m = iso.match(text);
    if (!m.hasMatch()) return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

}  // namespace

QString ShortDate::pattern(const QLocale& locale) {
    return rewritten(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("yyyy"), false);
}

QString ShortDate::format(const QDate& date, const QLocale& locale) {
    if (!date.isValid()) return QString();
    return locale.toString(date, pattern(locale));
}

QDate ShortDate::parse(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return QDate();
    QDate date = fromIsoText(trimmed);
    if (!date.isValid())
        date = locale.toDate(trimmed, rewritten(locale.dateFormat(QLocale::ShortFormat),
                                                QStringLiteral("yyyy"), true));
    if (!date.isValid() || date < minimum()) date = withTwoDigitYear(trimmed, locale);
    if (!date.isValid() || date < minimum() || date > maximum()) return QDate();
    return date;
}

QDate ShortDate::parseExact(const QString& text, const QLocale& locale) {
    const QDate date = locale.toDate(text.trimmed(), pattern(locale));
    if (!date.isValid() || date < minimum() || date > maximum()) return QDate();
    return date;
}

QString ShortDate::toIso(const QDate& date) {
    if (!date.isValid()) return QString();
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QDate ShortDate::fromIso(const QString& iso) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto m = pattern.match(iso);
    if (!m.hasMatch()) return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

}  // namespace ostrel::store
