#pragma once

#include <QString>
#include <QStringList>

namespace ostrel::store {

class Connection;

// The register's layout on a PostgreSQL server: the same tables, fields, rules (their constraints
// named and numbered as in a file) and indexes as a register file, in the server's own terms.
// Texts compare without regard to case through a collation of the server's (ICU, strength 2:
// case apart, accents and letters kept), the unique item and method through the same key as in a
// file; the layout's version is kept in a table of its own, ostrel_layout.
class PostgresLayout {
public:
    static constexpr int Version = 2;

    static QStringList createStatements();
    // Writes the layout into the server database a register's name names; it must hold none of
    // this system's tables yet. Throws EngineError.
    static void create(const QString& name);
    // Refuses (EngineError 3350 / 3351) a server database whose layout is not this system's, or
    // whose version is later or unknown.
    static void admit(Connection& db);
};

}  // namespace ostrel::store
