#include "store/layout/RowKeys.h"

#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"
#include "store/engine/sqlite/OrderKeyFunction.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

QString quoted(const QString& name) {
    return '"' + name + '"';
}

bool isWritten(const TableDef& table, const QString& field) {
    return Schema::isKeyed(table.name, field);
}

// The fields whose keys lead an index: a row without keys is found by them.
QStringList leadingKeyed(const TableDef& table) {
    QStringList fields;
    for (const FieldDef& f : table.fields)
        if (isWritten(table, f.name)) fields << f.name;
    // The history's second key field only follows the item in the layer's index.
    if (table.name == QLatin1String("historytable")) fields.removeAll(QStringLiteral("actionreqd"));
    return fields;
}

QString lackingCondition(const TableDef& table) {
    QStringList terms;
    for (const QString& f : leadingKeyed(table))
        terms << quoted(Schema::keyField(f)) + QStringLiteral(" IS NULL");
    return terms.join(QStringLiteral(" OR "));
}

}  // namespace

RowKeys::RowKeys(const TableDef& table, const QStringList& fields, bool byLayer) {
    if (!byLayer) return;
    for (int i = 0; i < fields.size(); ++i)
        if (isWritten(table, fields[i])) {
            columns_ << Schema::keyField(fields[i]);
            fields_ << fields[i];
            positions_ << i;
        }
}

QVariantList RowKeys::values(const QVariantList& values) const {
    QVariantList keys;
    keys.reserve(positions_.size());
    for (const int i : positions_) {
        const QVariant& value = values.value(i);
        keys << (value.isNull() ? QVariant() : QVariant(FoldKey::of(value.toString())));
    }
    return keys;
}

bool RowKeys::lacking(Connection& db) {
    // One probe a key, so that each is answered by its own index (an OR of them may be read by
    // a walk of the whole table), and one for the rows noted with stale keys.
    QStringList probes;
    for (const TableDef& t : Schema::tables())
        for (const QString& f : leadingKeyed(t))
            probes << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 IS NULL)")
                          .arg(quoted(t.name), quoted(Schema::keyField(f)));
    probes << QStringLiteral("EXISTS (SELECT 1 FROM %1)").arg(quoted(Schema::staleKeyTable()));
    auto probe = db.prepare(QStringLiteral("SELECT ") + probes.join(QStringLiteral(" OR ")));
    return probe->step() && probe->int64(0) != 0;
}

namespace {

bool hasStatistics(Connection& db) {
    auto probe = db.prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_stat1'"));
    return probe->step();
}

// Sets every written key of the rows of a table that meet a condition (over the table, with
// its values bound); returns how many rows it wrote.
int writeKeys(Connection& db, const TableDef& t, const QString& where,
              const QVariantList& values = {}) {
    QStringList sets;
    for (const FieldDef& f : t.fields)
        if (isWritten(t, f.name))
            sets << QStringLiteral("%1 = %2(%3)")
                        .arg(quoted(Schema::keyField(f.name)), RowKeys::function(), quoted(f.name));
    if (sets.isEmpty()) return 0;
    return db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(quoted(t.name), sets.join(QStringLiteral(", ")), where),
                      values);
}

// The rows noted as changed by another program get their keys anew, and the notes go.
void writeNotedKeys(Connection& db) {
    const QString noted = quoted(Schema::staleKeyTable()), id = quoted(Schema::rowKey());
    for (const TableDef& t : Schema::tables())
        writeKeys(
            db, t,
            QStringLiteral("%1 IN (SELECT %1 FROM %2 WHERE \"tablename\" = ?)").arg(id, noted),
            {t.name});
    db.execute(QStringLiteral("DELETE FROM ") + noted);
}

}  // namespace

void RowKeys::fillLacking(Connection& db) {
    addFunction(*db.file());
    const bool statistics = hasStatistics(db);
    db.transaction([&] {
        for (const TableDef& t : Schema::tables()) {
            const QString where = lackingCondition(t);
            // Statistics another program gathered (ANALYZE) while the keys were missing would
            // make every key look alike, and the engine would walk the whole table for one
            // key: they are gathered again for the table whose keys were written.
            if (!where.isEmpty() && writeKeys(db, t, where) > 0 && statistics)
                db.executeScript("ANALYZE " + quoted(t.name));
        }
        writeNotedKeys(db);
    });
}

namespace {

// Every written key that is not the key of its field is made anew, and the notes go.
void renewEvery(Connection& db, bool statistics) {
    for (const TableDef& t : Schema::tables()) {
        QStringList terms;
        for (const FieldDef& f : t.fields)
            if (isWritten(t, f.name))
                terms << QStringLiteral("%1 IS NOT %2(%3)")
                             .arg(quoted(Schema::keyField(f.name)), RowKeys::function(),
                                  quoted(f.name));
        if (!terms.isEmpty() && writeKeys(db, t, terms.join(QStringLiteral(" OR "))) > 0 &&
            statistics)
            db.executeScript("ANALYZE " + quoted(t.name));
    }
    db.execute(QStringLiteral("DELETE FROM ") + quoted(Schema::staleKeyTable()));
}

}  // namespace

void RowKeys::renewStale(Connection& db) {
    addFunction(*db.file());
    const bool statistics = hasStatistics(db);
    db.transaction([&] { renewEvery(db, statistics); });
}

void RowKeys::addFunction(SqliteConnection& file) {
    OrderKeyFunction::addTo(file.handle());
}

QString RowKeys::function() {
    return OrderKeyFunction::name();
}

}  // namespace ostrel::store
