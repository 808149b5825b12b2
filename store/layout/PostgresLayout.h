#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace ostrel::store {

class Connection;
class EngineConnection;

// The register's layout on a PostgreSQL server: the same tables, fields, rules (their constraints
// named and numbered as in a file) and indexes as a register file, in the server's own terms.
// Texts compare without regard to case through a collation of the server's (ICU, strength 2:
// case apart, accents and letters kept), the unique item and method through the same key as in a
// file; the layout's version is kept in a table of its own, ostrel_layout.
class PostgresLayout {
public:
    static constexpr int Version = 3;

    static QStringList createStatements();
    // Writes the layout into the server database a register's name names; it must hold none of
    // this system's tables yet. Throws EngineError.
    static void create(const QString& name);
    // Refuses (EngineError 3350 / 3351) a server database whose layout is not this system's, or
    // whose version is later or unknown.
    static void admit(Connection& db);
    // The statements that record the definitions of the rules and collations as the server
    // holds them now (ostrel_rules), which admit then compares with.
    static QStringList rulesStatements();
    // The register's layout version (0 when it records none), and the statements that bring a
    // register of an earlier version up to this one: the tables it lacks, the record of its
    // rules, the new version. Its owner runs them in one transaction (ostrel-newdb --upgrade).
    static int versionOf(EngineConnection& db);
    static QStringList upgradeSteps(EngineConnection& db);
    // Brings the register up to date as its owner: says the steps (tell), then runs them in one
    // transaction; returns them (none when it was up to date). Throws EngineError.
    static QStringList upgrade(const QString& name,
                               const std::function<void(const QStringList&)>& tell);
    // Makes the group roles and grants of PostgresGrants, as the register's owner.
    static void grant(const QString& name);

private:
    static void admitRules(Connection& db);
};

}  // namespace ostrel::store
