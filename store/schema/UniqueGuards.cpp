#include "store/schema/UniqueGuards.h"

#include "store/base/FoldKey.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

QString quoted(const QString& name) {
    return '"' + name + '"';
}

struct Guarded {
    QString table;
    QString field;
};

std::vector<Guarded> guardedFields() {
    std::vector<Guarded> guarded;
    for (const TableDef& t : Schema::tables())
        for (const FieldDef& f : t.fields)
            if (Schema::isGuardedByFile(t.name, f.name)) guarded.push_back({t.name, f.name});
    return guarded;
}

// The guard's unique index refuses a row whose key another row has. A writer's conflict clause
// overrides the triggers' own, though: an IGNORE leaves the row without its guard and a REPLACE
// drops the other row's guard. Then the row just written is refused all the same, with the
// index's own message: when the guard lacks it, or when another row of the table has its key
// (its order key, unless noted stale).
QString refusal(const QString& guardName, const QString& keyName, const QString& table,
                const QString& field) {
    const QString guard = quoted(guardName), key = quoted(keyName), id = quoted(Schema::rowKey());
    const QString guarded = QString("EXISTS (SELECT 1 FROM %1 WHERE %2 = NEW.%2 AND %3 IS NEW.%3)")
                                .arg(guard, id, quoted(field));
    const QString taken =
        QString(
            "EXISTS (SELECT 1 FROM %1 WHERE %2 = (SELECT %2 FROM %3 WHERE "
            "%4 = NEW.%4) AND %4 <> NEW.%4 AND %4 NOT IN (SELECT %4 FROM "
            "%5 WHERE \"tablename\" = '%6'))")
            .arg(quoted(table), key, guard, id, quoted(Schema::staleKeyTable()), table);
    return QString("SELECT RAISE(ABORT, 'UNIQUE constraint failed: %1.%2') WHERE NOT %3 OR %4;")
        .arg(guardName, keyName, guarded, taken);
}

}  // namespace

QString UniqueGuards::guardTable(const QString& table, const QString& field) {
    return table + '_' + field + QStringLiteral("_unique");
}

QStringList UniqueGuards::statements() {
    QStringList statements;
    const QString id = quoted(Schema::rowKey());
    for (const Guarded& g : guardedFields()) {
        const QString name = guardTable(g.table, g.field);
        const QString guard = quoted(name), table = quoted(g.table), field = quoted(g.field);
        const QString keyName = Schema::keyField(g.field), key = quoted(keyName);
        QStringList columns{id + " INTEGER PRIMARY KEY", field + " TEXT NOT NULL"};
        for (const FoldKey::Column& c : FoldKey::columns(g.field, keyName))
            columns << QString("%1 TEXT GENERATED ALWAYS AS (%2) %3")
                           .arg(quoted(c.name), c.expression, c.stored ? "STORED" : "VIRTUAL");
        statements
            << QString("CREATE TABLE %1 (\n  %2\n)").arg(guard, columns.join(",\n  "))
            << QString("CREATE UNIQUE INDEX %1 ON %2 (%3)").arg(quoted(name + "_key"), guard, key)
            << QString(
                   "CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW BEGIN INSERT "
                   "INTO %3 (%4, %5) VALUES (NEW.%4, NEW.%5); %6 END")
                   .arg(quoted(name + "_insert"), table, guard, id, field,
                        refusal(name, keyName, g.table, g.field))
            << QString(
                   "CREATE TRIGGER %1 AFTER UPDATE OF %4, %5 ON %2 FOR EACH ROW BEGIN "
                   "UPDATE %3 SET %4 = NEW.%4, %5 = NEW.%5 WHERE %4 = OLD.%4; %6 END")
                   .arg(quoted(name + "_update"), table, guard, id, field,
                        refusal(name, keyName, g.table, g.field))
            << QString(
                   "CREATE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW BEGIN DELETE "
                   "FROM %3 WHERE %4 = OLD.%4; END")
                   .arg(quoted(name + "_delete"), table, guard, id);
    }
    return statements;
}

QStringList UniqueGuards::fillStatements() {
    QStringList statements;
    const QString id = quoted(Schema::rowKey());
    for (const Guarded& g : guardedFields())
        statements << QString("DELETE FROM %1; INSERT INTO %1 (%2, %3) SELECT %2, %3 FROM %4")
                          .arg(quoted(guardTable(g.table, g.field)), id, quoted(g.field),
                               quoted(g.table));
    return statements;
}

}  // namespace ostrel::store
