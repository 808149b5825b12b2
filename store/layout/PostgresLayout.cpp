#include "store/layout/PostgresLayout.h"

#include <QSet>

#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/engine/postgres/PostgresConnection.h"
#include "store/schema/Schema.h"
#include "store/schema/SqlDialect.h"

namespace ostrel::store {

namespace {

EngineError differs(const QString& name, const QString& what) {
    return EngineError(errors::LayoutDiffers,
                       QStringLiteral("The register %1 on the server %2.").arg(name, what));
}

}  // namespace

QStringList PostgresLayout::createStatements() {
    QStringList statements{
        QStringLiteral("CREATE COLLATION IF NOT EXISTS ostrel_nocase (provider = icu, locale = "
                       "'und-u-ks-level2', deterministic = false)")};
    statements << Schema::tableStatements(SqlDialect(SqlDialect::Engine::Postgres));
    statements << QStringLiteral("CREATE TABLE ostrel_layout (version integer NOT NULL)");
    statements << QStringLiteral("INSERT INTO ostrel_layout (version) VALUES (%1)").arg(Version);
    return statements;
}

void PostgresLayout::create(const QString& name) {
    PostgresConnection server(name, Connection::Access::ReadWrite);
    auto probe =
        server.prepare(QStringLiteral("SELECT count(*) FROM pg_class WHERE relnamespace = "
                                      "current_schema()::regnamespace AND relkind = 'r'"));
    probe->step();
    if (probe->int64(0) > 0)
        throw EngineError(errors::DatabaseExists,
                          QStringLiteral("The database of the register %1 on the server already "
                                         "holds tables: a new register needs an empty database.")
                              .arg(name));
    probe.reset();
    server.begin();
    try {
        for (const QString& statement : createStatements()) server.executeScript(statement);
    } catch (...) {
        server.rollback();
        throw;
    }
    server.commit();
}

void PostgresLayout::admit(Connection& db) {
    auto version = db.prepare(QStringLiteral(
        "SELECT (SELECT max(version) FROM ostrel_layout), (SELECT count(*) FROM ostrel_layout)"));
    try {
        version->step();
    } catch (const EngineError& e) {
        if (e.number() != errors::TableNotFound) throw;
        throw differs(db.path(), QStringLiteral("holds no register of this system (ostrel-newdb "
                                                "makes one)"));
    }
    const QVariant number = version->value(0);
    if (number.isNull() || number.toInt() != Version)
        throw EngineError(
            errors::LayoutUnknown,
            QStringLiteral("The register %1 on the server is of layout version %2, "
                           "which this version of the program does not know.")
                .arg(db.path(), number.isNull() ? QStringLiteral("(none)") : number.toString()));
    // Every table and field of the layout, of its kind, and every rule by its name.
    auto columns = db.prepare(QStringLiteral(
        "SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
        "JOIN pg_class c ON c.oid = a.attrelid WHERE c.relnamespace = "
        "current_schema()::regnamespace AND c.relkind = 'r' AND a.attnum > 0 AND NOT "
        "a.attisdropped"));
    QSet<QString> present;
    while (columns->step())
        present.insert(columns->value(0).toString() + '.' + columns->value(1).toString() + ' ' +
                       columns->value(2).toString());
    auto rules = db.prepare(QStringLiteral(
        "SELECT conname FROM pg_constraint WHERE connamespace = current_schema()::regnamespace "
        "UNION ALL SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
        "WHERE x.indisunique AND i.relnamespace = current_schema()::regnamespace"));
    QSet<QString> named;
    while (rules->step()) named.insert(rules->value(0).toString());
    for (const TableDef& t : Schema::tables()) {
        if (!present.contains(t.name + '.' + Schema::rowKey() + " bigint"))
            throw differs(db.path(), QStringLiteral("has no table %1 of this system").arg(t.name));
        for (const FieldDef& f : t.fields) {
            if (!present.contains(t.name + '.' + f.name + ' ' + db.dialect().storedType(f.kind)))
                throw differs(
                    db.path(),
                    QStringLiteral("has no field %1 in its table %2").arg(f.name, t.name));
            for (FieldRule rule : Schema::rules(t, f)) {
                const int n = Schema::ruleNumber(rule);
                // A rule the server's column type holds (a whole number's) has no constraint.
                if (db.dialect().ruleCheck(rule, f.name, f.size).isEmpty()) continue;
                if (!named.contains(Schema::constraintName(n, t.name, f.name)))
                    throw differs(db.path(), QStringLiteral("has lost the rule %1 of the field "
                                                            "%2 in its table %3")
                                                 .arg(n)
                                                 .arg(f.name, t.name));
            }
        }
        for (const IndexDef& i : t.indexes)
            if (i.unique && !named.contains(Schema::storedIndexName(t.name, i.name)))
                throw differs(db.path(), QStringLiteral("has lost the unique index %1 of its "
                                                        "table %2")
                                             .arg(i.name, t.name));
    }
    // Every trigger the layout makes (the audit trail's and the rules it keeps), switched on.
    auto triggers = db.prepare(QStringLiteral(
        "SELECT t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid WHERE "
        "c.relnamespace = current_schema()::regnamespace AND NOT t.tgisinternal AND t.tgenabled "
        "<> 'D'"));
    QSet<QString> triggered;
    while (triggers->step()) triggered.insert(triggers->value(0).toString());
    for (const QString& statement : createStatements())
        if (statement.startsWith(QLatin1String("CREATE TRIGGER ")) &&
            !triggered.contains(statement.section('"', 1, 1)))
            throw differs(db.path(), QStringLiteral("has lost or switched off the trigger %1 of "
                                                    "its audit trail")
                                         .arg(statement.section('"', 1, 1)));
}

}  // namespace ostrel::store
