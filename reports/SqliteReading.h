#pragma once

#include <QString>

namespace ostrel::store {
class Connection;
struct SqlQuery;
}  // namespace ostrel::store

namespace ostrel::reports {

// What a report's handle does that only SQLite asks for, kept in one place: the file mapped into
// memory, and the statement that reads a date window's rows by a walk of the whole table where
// most of its rows fall in the window.
class SqliteReading {
public:
    // Maps the file (a file that can't be mapped is read as before).
    static void mapFile(store::Connection& connection);

    // The statement for the report's main query. A window of dates "on or before" that holds
    // most of the table's rows (a bounded count says) is read by a walk of the table, its rows
    // then sorted, rather than by the window field's index: that index hands the rows over in
    // the order of its dates, each one fetched from its own place in the table, which costs
    // more per row the larger the table. Rows of equal sort keys keep the table's order either
    // way.
    static QString mainStatement(store::Connection& connection, const store::SqlQuery& query);
};

}  // namespace ostrel::reports
