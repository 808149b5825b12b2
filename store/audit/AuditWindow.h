#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <functional>

namespace ostrel::store {

class Connection;

// The audit trail's entries of a window of days, for its report and its export: every change
// made from the first day to the last (UTC, as the entries are written), of one table or all,
// by one user or all, in the order they were made. Read through the trail's index by time, a
// page at a time straight from the statement, so that a trail of millions of entries costs
// what the window holds and no more is kept than one entry.
class AuditWindow {
public:
    struct Filter {
        QDate from, to;  // both days included
        QString table;   // empty: every table
        QString who;     // empty: everybody; compared without regard to case
    };
    struct Entry {
        qint64 id = 0;
        QString at, who, through, op, table;
        qint64 row = 0;
        QString changes;  // the fields touched, as "field: old -> new" (one value when added or
                          // removed)
        QString reason;   // the reason typed for the change, when one was asked
    };
    // Calls `each` for the entries after entry `after` (0: from the first) in the window, at most
    // `limit` of them (0: all); returns how many it called it for.
    static qint64 walk(Connection& db, const Filter& filter,
                       const std::function<void(const Entry&)>& each, const Entry* after = nullptr,
                       qint64 limit = 0);
    // An entry's changes as its Changes column shows them, from the entry's before and after.
    static QString changesOf(const QString& table, const QString& op, const QString& before,
                             const QString& after);
    static QString changesOf(const QString& table, const QString& op, QByteArrayView before,
                             QByteArrayView after);
};

}  // namespace ostrel::store
