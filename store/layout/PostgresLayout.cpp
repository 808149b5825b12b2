/*
 * Makes, upgrades and checks the layout of a register on a PostgreSQL server, with Schema's table
 * statements and definitions as the one source of what it should be. Creating and upgrading run
 * their statements in a single transaction and end by recording the version and the definitions
 * the server then holds. Opening a register goes through admit, which changes nothing: it compares
 * the server's catalogs with Schema, then the current definitions with the recorded ones, and
 * throws at the first difference. A change to the layout therefore has to reach createStatements,
 * upgradeSteps and Version together.
 */
#include "store/layout/PostgresLayout.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/engine/postgres/PostgresConnection.h"
#include "store/layout/PostgresGrants.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"
#include "store/schema/SqlDialect.h"

namespace ostrel::store {

namespace {

// The definition of every rule of the layout's tables and the collation of every field, as the
// server itself writes them: kept in ostrel_rules when the layout is made, and compared with
// what the server holds whenever the register is opened.
const QString RulesNow = QStringLiteral(
    "SELECT c.conrelid::regclass::text || ' ' || c.conname, pg_get_constraintdef(c.oid) FROM "
    "pg_constraint c WHERE c.connamespace = current_schema()::regnamespace AND c.contype = 'c' "
    "UNION ALL SELECT t.relname || '.' || a.attname, 'COLLATE ' || coalesce(l.collname, '') "
    "FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid LEFT JOIN pg_collation l ON "
    "l.oid = a.attcollation WHERE t.relnamespace = current_schema()::regnamespace AND "
    "t.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped AND t.relname NOT IN "
    "('ostrel_layout', 'ostrel_rules')");

// Returns the error for the caller to throw. `what` completes the sentence after the register's
// name: "has no table x of this system" gives "The register r on the server has no table x of this
// system."
EngineError differs(const QString& name, const QString& what) {
    return EngineError(errors::LayoutDiffers,
                       QStringLiteral("The register %1 on the server %2.").arg(name, what));
}

}  // namespace

// The order matters: the collation exists before the tables whose texts compare by it, and the
// rules are recorded last, from the finished tables. admit also reads this list, to learn which
// triggers a register must have.
QStringList PostgresLayout::createStatements() {
    // A deterministic collation would break ties by the bytes, so "abc" and "ABC" would stay
    // different; deterministic = false lets them be equal. IF NOT EXISTS matters because create
    // looks for tables only, and a database without tables may already hold the collation.
    QStringList statements{
        QStringLiteral("CREATE COLLATION IF NOT EXISTS ostrel_nocase (provider = icu, locale = "
                       "'und-u-ks-level2', deterministic = false)")};
    statements << Schema::tableStatements(SqlDialect(SqlDialect::Engine::Postgres));
    statements << QStringLiteral("CREATE TABLE ostrel_layout (version integer NOT NULL)");
    statements << QStringLiteral("INSERT INTO ostrel_layout (version) VALUES (%1)").arg(Version);
    statements << rulesStatements();
    return statements;
}

// Can be run again: the table is made when lacking, emptied and filled anew. The definitions are
// read from the catalogs at that moment, so these statements belong after whatever adds or drops a
// constraint; otherwise the record would be out of date at once and admitRules could refuse the
// register.
QStringList PostgresLayout::rulesStatements() {
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS ostrel_rules (name text PRIMARY KEY, "
                           "definition text NOT NULL)"),
            QStringLiteral("DELETE FROM ostrel_rules"),
            QStringLiteral("INSERT INTO ostrel_rules (name, definition) ") + RulesNow};
}

void PostgresLayout::create(const QString& name) {
    PostgresConnection server(name, Connection::Access::ReadWrite);
    // Counts the ordinary tables of the current schema, whoever made them, so one foreign table is
    // enough to refuse the database.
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
    // PostgreSQL undoes CREATE statements on rollback too, so a failure halfway leaves none of the
    // new tables behind.
    server.begin();
    try {
        for (const QString& statement : createStatements()) server.executeScript(statement);
    } catch (...) {
        server.rollback();
        throw;
    }
    server.commit();
}

int PostgresLayout::versionOf(EngineConnection& db) {
    auto version = db.prepare(QStringLiteral(
        "SELECT max(version) FROM ostrel_layout WHERE to_regclass('ostrel_layout') IS NOT NULL"));
    // A missing ostrel_layout shows as an error when the statement is stepped. It means "no
    // register here" and gives 0; other errors go on to the caller.
    try {
        version->step();
    } catch (const EngineError& e) {
        if (e.number() != errors::TableNotFound) throw;
        return 0;
    }
    // max() over an empty table still yields one row, holding NULL, which also counts as 0.
    return version->value(0).isNull() ? 0 : int(version->int64(0));
}

// Only reads the catalogs and returns the steps; upgrade runs them. The caller has made sure the
// recorded version is earlier than Version.
QStringList PostgresLayout::upgradeSteps(EngineConnection& db) {
    // The tables of this layout that the register lacks, with their indexes; then the record of
    // the rules, and the version.
    QSet<QString> tables;
    auto present = db.prepare(QStringLiteral(
        "SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace AND "
        "relkind = 'r'"));
    while (present->step()) tables.insert(present->value(0).toString());
    QSet<QString> indexes;
    auto presentIndexes = db.prepare(QStringLiteral(
        "SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace AND "
        "relkind = 'i'"));
    while (presentIndexes->step()) indexes.insert(presentIndexes->value(0).toString());
    QStringList steps;
    QSet<QString> added;
    // A register made before the audit trail gets the trail's functions and triggers, and the
    // trail starts with an entry for every row it holds.
    const bool trailAdded = !tables.contains(AuditTables::trail());
    const SqlDialect dialect(SqlDialect::Engine::Postgres);
    // Walks the statements of a new register and keeps those this one lacks. A table's CREATE has
    // to come before its indexes and triggers, as these are recognised by the table's name being
    // in `added`.
    for (const QString& statement : Schema::tableStatements(dialect)) {
        static const QRegularExpression created(QStringLiteral("^CREATE TABLE \"([^\"]+)\""));
        static const QRegularExpression indexed(QStringLiteral(" ON \"([^\"]+)\""));
        if (const auto m = created.match(statement); m.hasMatch()) {
            // A table already there is not compared field by field, so a change inside an existing
            // table needs a step of its own, as the dropped constraint below has.
            if (tables.contains(m.captured(1))) continue;
            added.insert(m.captured(1));
            steps << statement;
        } else if (const auto i = indexed.match(statement);
                   i.hasMatch() && added.contains(i.captured(1))) {
            steps << statement;  // an added table's indexes and triggers
        } else if (statement.startsWith(QLatin1String("CREATE INDEX")) &&
                   !indexes.contains(statement.section('"', 1, 1))) {
            // section('"', 1, 1) takes the text between the first two quotes: CREATE INDEX "a" ON
            // "t" gives a.
            steps << statement;  // an index a later layout gives a table the register has
        } else if (trailAdded && !statement.startsWith(QLatin1String("CREATE INDEX")) &&
                   !statement.startsWith(QLatin1String("CREATE UNIQUE INDEX"))) {
            // What is left here are the trail's functions and the triggers on tables the register
            // already has. Index statements are kept out: a plain index that gets this far exists
            // already, and making it again would fail.
            steps << statement;
        }
    }
    // Layout 3 dropped the rule against control characters from the trail's row states.
    if (!trailAdded)
        for (const FieldDef& f : Schema::table(AuditTables::trail())->fields)
            if (AuditTables::holdsRowState(AuditTables::trail(), f.name))
                steps << QStringLiteral("ALTER TABLE \"%1\" DROP CONSTRAINT IF EXISTS \"%2\"")
                             .arg(AuditTables::trail(),
                                  Schema::constraintName(errors::ControlCharacter,
                                                         AuditTables::trail(), f.name));
    // Comes after the added tables and the dropped constraints, so that the record describes the
    // upgraded layout.
    steps << rulesStatements();
    if (trailAdded)
        for (const TableDef& t : Schema::tables())
            if (AuditTables::isAudited(t.name)) steps << AuditTables::startStatement(dialect, t);
    // versionOf found a version above 0, so there is a row to update.
    steps << QStringLiteral("UPDATE ostrel_layout SET version = %1").arg(Version);
    return steps;
}

// Looks at the version before anything else: 0 and a later version are refused, the current one
// returns an empty list without calling `tell`. For an earlier one, `tell` gets the steps before
// the transaction begins, so if it throws, the register is unchanged.
QStringList PostgresLayout::upgrade(const QString& name,
                                    const std::function<void(const QStringList&)>& tell) {
    PostgresConnection server(name, Connection::Access::ReadWrite);
    server.waitWithoutBound();
    const int version = versionOf(server);
    if (version == 0)
        throw differs(name, QStringLiteral("holds no register of this system (ostrel-newdb "
                                           "makes one)"));
    if (version > Version)
        throw EngineError(errors::LayoutUnknown,
                          QStringLiteral("The register %1 on the server is of layout version %2, "
                                         "which this version of the program does not know.")
                              .arg(name)
                              .arg(version));
    if (version == Version) return {};
    const QStringList steps = upgradeSteps(server);
    tell(steps);
    // The new version is committed together with the tables it stands for; after a failure the
    // register still has its old layout and its old version.
    server.begin();
    try {
        for (const QString& step : steps) server.executeScript(step);
    } catch (...) {
        server.rollback();
        throw;
    }
    server.commit();
    return steps;
}

// The tables must exist already, as the statements name ostrel_layout and ostrel_rules. One
// transaction makes the roles and grants take effect together or not at all.
void PostgresLayout::grant(const QString& name) {
    PostgresConnection server(name, Connection::Access::ReadWrite);
    server.begin();
    try {
        for (const QString& statement : PostgresGrants::statements())
            server.executeScript(statement);
    } catch (...) {
        server.rollback();
        throw;
    }
    server.commit();
}

// Goes from the coarse to the fine, so that the error names the most basic difference: version,
// tables and fields, rules and unique indexes by name, triggers, and last the definitions. Tables
// or fields beyond the layout's are not refused.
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
    // With Version 3, a register of version 1 or 2 is sent to its owner for an upgrade. No
    // version, 0 or 4 falls to the next check and is refused as unknown.
    if (!number.isNull() && number.toInt() >= 1 && number.toInt() < Version)
        throw EngineError(errors::LayoutUnknown,
                          QStringLiteral("The register %1 on the server is of layout version %2, "
                                         "earlier than this program's %3: ask its owner to bring "
                                         "it up to date (ostrel-newdb --upgrade).")
                              .arg(db.path(), number.toString())
                              .arg(Version));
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
    // The type is the server's own spelling from format_type, such as "bigint", and has to equal
    // the dialect's storedType letter for letter.
    QHash<QString, QString> present;  // table.field: its type
    while (columns->step())
        present.insert(columns->value(0).toString() + '.' + columns->value(1).toString(),
                       columns->value(2).toString());
    // A unique index made by CREATE UNIQUE INDEX has no row in pg_constraint, so the names from
    // pg_index are added.
    auto rules = db.prepare(QStringLiteral(
        "SELECT conname FROM pg_constraint WHERE connamespace = current_schema()::regnamespace "
        "UNION ALL SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
        "WHERE x.indisunique AND i.relnamespace = current_schema()::regnamespace"));
    QSet<QString> named;
    while (rules->step()) named.insert(rules->value(0).toString());
    for (const TableDef& t : Schema::tables()) {
        // The row key stands for the whole table: when the table is missing, value() gives an
        // empty string, which is not "bigint".
        if (present.value(t.name + '.' + Schema::rowKey()) != QLatin1String("bigint"))
            throw differs(db.path(), QStringLiteral("has no table %1 of this system").arg(t.name));
        for (const FieldDef& f : t.fields) {
            const auto type = present.constFind(t.name + '.' + f.name);
            if (type == present.cend())
                throw differs(
                    db.path(),
                    QStringLiteral("has no field %1 in its table %2").arg(f.name, t.name));
            if (*type != db.dialect().storedType(f.kind))
                throw differs(db.path(),
                              QStringLiteral("holds the field %1 of its table %2 as %3, not as %4")
                                  .arg(f.name, t.name, *type, db.dialect().storedType(f.kind)));
            for (FieldRule rule : Schema::rules(t, f)) {
                // The rule's number is part of the constraint's name, so the name looked for tells
                // both the field and the rule.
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
        // Plain indexes are not asked for: losing one costs speed, while losing a unique one would
        // let duplicates in.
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
    // The names come from the statements that make the triggers, so a trigger added to the layout
    // is looked for here without further code. Only the name and being switched on are compared.
    for (const QString& statement : createStatements())
        if (statement.startsWith(QLatin1String("CREATE TRIGGER ")) &&
            !triggered.contains(statement.section('"', 1, 1)))
            throw differs(db.path(), QStringLiteral("has lost or switched off the trigger %1 of "
                                                    "its audit trail")
                                         .arg(statement.section('"', 1, 1)));
    // Left to the end because it compares only definitions and relies on the names having been
    // checked above.
    admitRules(db);
}

// Reads the definitions with the same query that filled ostrel_rules, so an untouched rule or
// collation gives the same text and a plain string comparison is enough.
void PostgresLayout::admitRules(Connection& db) {
    // A rule kept under its name but checking something else, or a field that compares by
    // another collation, is another layout, as a changed statement is in a file.
    QHash<QString, QString> now;
    auto current = db.prepare(RulesNow);
    while (current->step()) now.insert(current->value(0).toString(), current->value(1).toString());
    auto kept = db.prepare(QStringLiteral("SELECT name, definition FROM ostrel_rules"));
    // The first step stands apart from the loop so that only it is guarded: that is where a
    // missing ostrel_rules shows. An empty record leaves `more` false and the loop does not run.
    bool more = false;
    try {
        more = kept->step();
    } catch (const EngineError& e) {
        if (e.number() != errors::TableNotFound) throw;
        throw differs(db.path(), QStringLiteral("keeps no record of its rules (its owner brings it "
                                                "up to date with ostrel-newdb --upgrade)"));
    }
    for (; more; more = kept->step()) {
        const QString name = kept->value(0).toString();
        const auto found = now.constFind(name);
        // A recorded name the server no longer has is passed over, since admit has already looked
        // for the layout's fields and rules by name.
        if (found == now.cend() || *found == kept->value(1).toString()) continue;
        // RulesNow writes a rule as "table constraint" and a field as "table.field", so a space in
        // the name tells which of the two differs.
        throw differs(
            db.path(),
            name.contains(QLatin1Char(' '))
                ? QStringLiteral("holds the rule %1 with another definition (%2)").arg(name, *found)
                : QStringLiteral("holds the field %1 with another collation (%2)")
                      .arg(name, *found));
    }
}

}  // namespace ostrel::store
