#pragma once

#include <QString>

namespace ostrel::store {

class Connection;

// The reasons typed for changes, kept beside the trail's entries they explain (auditreasons, a
// table the trail itself records).
class AuditReasons {
public:
    // Keeps the reason for the change just made to a row of a table, in the caller's
    // transaction: beside the row's last entry, which that change wrote.
    static void keep(Connection& db, const QString& table, qint64 row, const QString& reason);
    // The reason kept for an entry; empty when none was asked.
    static QString of(Connection& db, qint64 entry);
};

}  // namespace ostrel::store
