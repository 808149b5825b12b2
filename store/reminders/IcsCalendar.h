#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

#include "store/reminders/DueAction.h"

namespace ostrel::store {

// Due actions as an iCalendar file (RFC 5545): one all-day event per action on its due date,
// the item and action in its summary, the responsibility and method in its description. An
// action keeps its UID from one export to the next (its row key and the register's name), so
// a calendar that subscribes to the file updates the entry when the due date moves.
class IcsCalendar {
public:
    // `registerName` tells registers apart in the UIDs (a file's name or a server's database);
    // `stamp` is the day the file is written (DTSTAMP).
    static QByteArray write(const std::vector<DueAction>& actions, const QString& registerName,
                            const QDate& stamp);

    static QString uid(qint64 actionId, const QString& registerName);
    // A TEXT value with its backslashes, semicolons, commas and line breaks escaped.
    static QString escaped(const QString& text);
    // A content line folded into lines of at most 75 octets (never inside a UTF-8 character),
    // each ending in CRLF.
    static QByteArray folded(const QString& line);
};

}  // namespace ostrel::store
