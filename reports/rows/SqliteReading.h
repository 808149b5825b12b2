#pragma once

#include <QString>
#include <vector>

#include "reports/rows/SortedRows.h"

namespace ostrel::store {
class Connection;
struct SqlQuery;
}  // namespace ostrel::store

namespace ostrel::reports {

// How a report reads a file where SQLite would read it slowly: the statement that reads a date
// window's rows in the table's order where most of its rows fall in the window.
class SqliteReading {
public:
    // How the report's main query is read: a statement, and when its rows come in the table's
    // order to be sorted by the report, the collations of the order keys it reads after the
    // printed columns (the row key last).
    struct Main {
        QString statement;
        std::vector<SortedRows::Collation> sortKeys;
        bool sorted() const { return !sortKeys.empty(); }
    };

    // A window of dates "on or before" that holds most of the table's rows (a bounded count
    // says) is read by a walk of the table and sorted by the report, rather than by the window
    // field's index: that index hands the rows over in the order of its dates, each one fetched
    // from its own place in the table, and the engine's sort of a few hundred thousand rows
    // costs more per row the more there are. Any other query is the statement itself.
    static Main mainReading(store::Connection& connection, const store::SqlQuery& query);
};

}  // namespace ostrel::reports
