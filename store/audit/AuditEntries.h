#pragma once

#include <QString>
#include <vector>

namespace ostrel::store {

class Connection;

// The audit trail as people read it: one line for each field a change touched (every field of a
// row added or removed, the changed ones of an update), with when, who, through what program,
// what was done, the field's old and new values as text, and the reason given for the change.
class AuditEntries {
public:
    struct Line {
        qint64 entry = 0;
        QString at, who, through, op, table;
        qint64 row = 0;
        QString field, before, after;
        QString reason;  // the reason typed for the change, when one was asked
    };
    // The changes of one row of a table, oldest first.
    static std::vector<Line> ofRow(Connection& db, const QString& table, qint64 row);
};

}  // namespace ostrel::store
