/*
 * Shows and reads dates in the locale's short form and converts them to and from the storage form.
 * Showing and reading share one widened pattern, so shown text reads back as the same date within
 * the allowed range.
 */
#include "store/ShortDate.h"

#include <QRegularExpression>

namespace ostrel::store {

QString ShortDate::pattern(const QLocale& locale) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // Widen every run of y outside quoted literals to yyyy.
    QString widened;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            widened += c;
        } else if (!quoted && c == u'y') {
            while (i + 1 < format.size() && format[i + 1] == u'y') ++i;
            // The loop above leaves i on the run's last y, so d/M/yy becomes d/M/yyyy and a single
            // y widens too.
            widened += QStringLiteral("yyyy");
        } else {
            widened += c;
        }
    }
    return widened;
}

QString ShortDate::format(const QDate& date, const QLocale& locale) {
    if (!date.isValid()) return QString();
    return locale.toString(date, pattern(locale));
}

QDate ShortDate::parse(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return QDate();
    const QDate date = locale.toDate(trimmed, pattern(locale));
    if (!date.isValid() || date < minimum() || date > maximum()) return QDate();
    return date;
}

QString ShortDate::toIso(const QDate& date) {
    if (!date.isValid()) return QString();
    // Zero padding gives year 100 as 0100-01-01, the four digits fromIso insists on.
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QDate ShortDate::fromIso(const QString& iso) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto m = pattern.match(iso);
    if (!m.hasMatch()) return QDate();
    // A well-formed but impossible date such as 2023-02-30 comes out as an invalid QDate.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

}  // namespace ostrel::store
