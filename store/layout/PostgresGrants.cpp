/*
 * Builds the SQL that PostgresLayout::grant runs in one transaction, in the order it must run. The
 * roles come first because the later grants name them, and the write grant over the whole schema
 * comes before the REVOKE that narrows it. Existing roles are passed over, so the list can be run
 * again.
 */
#include "store/layout/PostgresGrants.h"

namespace ostrel::store {

QStringList PostgresGrants::statements() {
    const QString users = QLatin1String(Users), readers = QLatin1String(Readers);
    QStringList out;
    for (const QString& role : {users, readers})
        out << QStringLiteral(
                   "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = "
                   "'%1') THEN CREATE ROLE %1 NOLOGIN; END IF; END $$")
                   .arg(role);
    out << QStringLiteral(
               "DO $$ BEGIN EXECUTE format('GRANT CONNECT ON DATABASE %I TO %1, %2', "
               "current_database()); END $$")
               .arg(users, readers);
    out << QStringLiteral("GRANT USAGE ON SCHEMA public TO %1, %2").arg(users, readers);
    out << QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1, %2")
               .arg(users, readers);
    out << QStringLiteral("GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1")
               .arg(users);
    out << QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO %1").arg(users);
    // Must follow the grant on all tables, which has just included these two.
    out << QStringLiteral("REVOKE INSERT, UPDATE, DELETE ON ostrel_layout, ostrel_rules FROM %1")
               .arg(users);
    out << QStringLiteral(
               "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO "
               "%1, %2")
               .arg(users, readers);
    out << QStringLiteral(
               "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT INSERT, UPDATE, DELETE "
               "ON TABLES TO %1")
               .arg(users);
    out << QStringLiteral(
               "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT ON "
               "SEQUENCES TO %1")
               .arg(users);
    return out;
}

}  // namespace ostrel::store
