/*
 * Builds the calendar text in one pass. write() sends each property through folded(), which turns
 * it into UTF-8 and ends it with CRLF; free text passes through escaped() first, so the length is
 * measured on the escaped form. No clock is read and nothing is kept between calls, so the same
 * actions, name and stamp give the same bytes.
 */
#include "store/reminders/IcsCalendar.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace ostrel::store {

namespace {

constexpr int MaxOctets = 75;

QString dateValue(const QDate& day) {
    return day.toString(QStringLiteral("yyyyMMdd"));
}

// The part of a register's name that is the same from every machine: a file's own name (a
// shared folder is reached under other paths), a server's database name.
QString registerKey(const QString& registerName) {
    QString key = registerName;
    // The query is cut before the path: a slash inside it would make fileName() return a piece of
    // the query.
    const qsizetype query = key.indexOf(QLatin1Char('?'));
    if (query >= 0) key.truncate(query);
    key = QFileInfo(key).fileName();
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    // Another hash or length here would change the UIDs, and subscribed calendars would take known
    // actions for new ones.
    return QString::fromLatin1(hash.toHex().left(12));
}

}  // namespace

QString IcsCalendar::uid(qint64 actionId, const QString& registerName) {
    return QStringLiteral("action-%1-%2@ostrel").arg(actionId).arg(registerKey(registerName));
}

QString IcsCalendar::escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    // One pass over the input, so a backslash added here is not escaped again.
    for (QChar c : text) {
        switch (c.unicode()) {
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case ';':
                out += QStringLiteral("\\;");
                break;
            case ',':
                out += QStringLiteral("\\,");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                // Dropped, so that CRLF gives one \n and not two.
                break;
            default:
                out += c;
        }
    }
    return out;
}

QByteArray IcsCalendar::folded(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    qsizetype start = 0;
    int limit = MaxOctets;  // a continuation line's leading blank counts
    while (bytes.size() - start > limit) {
        // More than `limit` bytes remain, so bytes[end] exists. A two-byte character at offsets 74
        // and 75 moves `end` from 75 back to 74.
        qsizetype end = start + limit;
        while (end > start && (uchar(bytes[end]) & 0xC0) == 0x80) --end;  // a character's middle
        out += bytes.mid(start, end - start) + "\r\n ";
        start = end;
        // 200 ASCII octets thus become pieces of 75, 74 and 51.
        limit = MaxOctets - 1;
    }
    return out + bytes.mid(start) + "\r\n";
}

QByteArray IcsCalendar::write(const std::vector<DueAction>& actions, const QString& registerName,
                              const QDate& stamp) {
    QByteArray out;
    const auto line = [&out](const QString& text) { out += folded(text); };
    line(QStringLiteral("BEGIN:VCALENDAR"));
    line(QStringLiteral("VERSION:2.0"));
    line(QStringLiteral("PRODID:-//Ostrel//Ostrel %1//EN").arg(QStringLiteral(OSTREL_VERSION)));
    line(QStringLiteral("CALSCALE:GREGORIAN"));
    line(QStringLiteral("METHOD:PUBLISH"));
    line(QStringLiteral("X-WR-CALNAME:Ostrel"));
    const QString dtstamp =
        QStringLiteral("DTSTAMP:") + dateValue(stamp) + QStringLiteral("T000000Z");
    for (const DueAction& a : actions) {
        line(QStringLiteral("BEGIN:VEVENT"));
        line(QStringLiteral("UID:") + uid(a.id, registerName));
        line(dtstamp);
        line(QStringLiteral("DTSTART;VALUE=DATE:") + dateValue(a.due));
        // DTEND is exclusive: an action due on 31 May ends on 1 June.
        line(QStringLiteral("DTEND;VALUE=DATE:") + dateValue(a.due.addDays(1)));
        line(QStringLiteral("SUMMARY:") + escaped(a.item + QStringLiteral(": ") + a.action));
        // The line break before "Method" goes through escaped() too, and so stays inside this one
        // property.
        line(QStringLiteral("DESCRIPTION:") +
             escaped(QStringLiteral("Responsibility: ") + a.operative +
                     QStringLiteral("\nMethod: ") + a.method));
        line(QStringLiteral("TRANSP:TRANSPARENT"));
        line(QStringLiteral("END:VEVENT"));
    }
    line(QStringLiteral("END:VCALENDAR"));
    return out;
}

}  // namespace ostrel::store
