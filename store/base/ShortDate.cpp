#include "store/base/ShortDate.h"

#include <QCalendar>
#include <QRegularExpression>
#include <array>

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

// A form reads and writes the same few dates again and again (the date typed, the dates each row
// shows), and the locale's parser is slow: the last texts read are kept with what they read as,
// for the same locale and the same today (a two-digit year depends on it).
struct Read {
    QString text;
    QLocale locale;
    QDate today;
    QDate date;
};
constexpr std::size_t ReadsKept = 4;

}  // namespace

QString ShortDate::pattern(const QLocale& locale) {
    thread_local QLocale last(QLocale::c());
    thread_local QString lastPattern;
    if (lastPattern.isEmpty() || !(locale == last)) {
        last = locale;
        lastPattern =
            rewritten(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("yyyy"), false);
    }
    return lastPattern;
}

QString ShortDate::format(const QDate& date, const QLocale& locale) {
    if (!date.isValid()) return QString();
    // As with reading: the last dates written are kept with their text, for the same locale.
    struct Written {
        QDate date;
        QLocale locale;
        QString text;
    };
    thread_local std::array<Written, ReadsKept> written;
    thread_local std::size_t nextWritten = 0;
    for (const Written& w : written)
        if (w.date == date && w.locale == locale && !w.text.isNull()) return w.text;
    QString text = locale.toString(date, pattern(locale));
    written[nextWritten] = {date, locale, text};
    nextWritten = (nextWritten + 1) % ReadsKept;
    return text;
}

QDate ShortDate::parse(const QString& text, const QLocale& locale) {
    thread_local std::array<Read, ReadsKept> reads;
    thread_local std::size_t nextRead = 0;
    const QDate today = Clock::today();
    for (const Read& r : reads)
        if (r.text == text && r.today == today && r.locale == locale && !r.text.isNull())
            return r.date;
    const QDate date = parseAnew(text, locale);
    reads[nextRead] = {text, locale, today, date};
    nextRead = (nextRead + 1) % ReadsKept;
    return date;
}

QDate ShortDate::parseAnew(const QString& text, const QLocale& locale) {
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
    // The stored form in ASCII digits, read without a pattern (every date a row shows).
    auto digits = [&](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = iso[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            value = value * 10 + int(c - u'0');
        }
        return value;
    };
    if (iso.size() == 10 && iso[4] == u'-' && iso[7] == u'-') {
        const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
        if (year >= 0 && month >= 0 && day >= 0) return QDate(year, month, day);
    }
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto m = pattern.match(iso);
    if (!m.hasMatch()) return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

}  // namespace ostrel::store
