#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace ostrel::store {

class Connection;

// Copies out of a damaged database file every row that can still be read, into a new file with
// the full layout. Each table is read in row-number order; where a read fails on a damaged page,
// the copy steps past the row numbers that page holds (found by probing ever further ahead, then
// narrowing back) and goes on. Rows keep their row numbers and go through the file's rules like any
// other write. Where a read failed, the table leaf pages that no surviving tree reaches (cut off by
// a damaged page above them) are read from the file page by page (SalvagePages), and each of their
// rows goes to the one table whose columns it fits, unless that table has the row already. The
// rows that could not be read are counted from the table's indexes, which name every row (an
// index damaged too gives what it still holds).
class Salvage {
public:
    struct TableCount {
        QString table;
        qint64 recovered = 0;
        qint64 unreadable = 0;  // named by an index, not readable from the table
        qint64 refused = 0;     // read, but refused by the rules of the new file
        bool readable = false;  // any part of the table could be read
    };

    // Reads through `source` (inside one read transaction) and writes the new file at `target`,
    // which must not exist. Throws EngineError when the target can't be written or the layout of
    // the source can't be read at all.
    using TableDone = std::function<void()>;
    static std::vector<TableCount> copy(Connection& source, const QString& target,
                                        const TableDone& tableDone = {});
    // For a file whose own layout the engine can't read (a page of it damaged): the rows are read
    // from the file's pages (SalvagePages) by this system's layout, each tree of the file given to
    // the table its surviving layout entries name, else the one its rows fit in the layout's
    // order. The rows are not counted against indexes (unreadable is 0).
    static std::vector<TableCount> fromPages(const QString& path, const QString& target);
};

}  // namespace ostrel::store
