#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;

namespace ostrel::store {

// Compares the tables, fields, rules and indexes of an open file with a layout given as the
// statements that make it. Reads sqlite_master once; only a file that differs costs more, to name
// the first difference.
class LayoutCheck {
public:
    // A sentence naming the first difference (path is the file as the user knows it), or nothing
    // when the file holds the layout. Triggers, views and virtual tables must be the layout's own
    // statements; other tables and indexes the layout does not name are let be, except unique
    // indexes (rules) on its own tables.
    static std::optional<QString> firstDifference(sqlite3* db, const QString& path,
                                                  const QStringList& layout);
    // True when the file holds none of the layout's tables.
    static bool holdsNoTable(sqlite3* db, const QStringList& layout);
};

// The first difference between the file and the current layout of this system (the file's
// layout version is not looked at).
std::optional<QString> firstLayoutDifference(sqlite3* db, const QString& path);

}  // namespace ostrel::store
