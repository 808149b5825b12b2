#include "reports/rows/SqliteReading.h"

#include "store/engine/Connection.h"
#include "store/reading/SqlText.h"
#include "store/schema/Schema.h"

namespace ostrel::reports {

namespace {

// From this share of the table's rows on, reading them in the table's order and sorting them
// costs less than fetching them one by one in the order of the index.
constexpr qint64 ScanShareTenths = 3;

QString quotedName(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

qint64 single(store::Connection& connection, const QString& sql, const QVariantList& values) {
    const auto statement = connection.prepare(sql);
    statement->bindAll(values);
    const qint64 value = statement->step() ? statement->int64(0) : 0;
    statement->reset();
    return value;
}

}  // namespace

SqliteReading::Main SqliteReading::mainReading(store::Connection& connection,
                                               const store::SqlQuery& query) {
    Main main{query.statementText(connection.dialect()), {}};
    if (connection.onServer()) return main;  // the server's planner chooses for itself
    // Rows in no order of their own come in the index's order: only a sorted window can be read
    // otherwise.
    if (!query.where || query.where->compare != store::SqlQuery::Compare::OnOrBefore ||
        query.where->isParameter || query.orderBy.isEmpty())
        return main;
    const store::TableDef* def = store::Schema::table(query.table);
    if (!def) return main;
    const QString condition = query.conditionText();

    const QString table = quotedName(def->name);
    const qint64 rows = single(connection, QStringLiteral("SELECT count(*) FROM ") + table, {});
    const qint64 enough = rows * ScanShareTenths / 10 + 1;
    const qint64 matching =
        single(connection,
               QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT ?2)")
                   .arg(table, condition),
               query.boundValues() << enough);
    if (matching < enough) return main;

    // The printed columns, then the order keys as the statement orders by them, compared as the
    // table declares them: a text field by its own collation, its key and every other field as
    // stored. The row key last keeps rows of equal keys in the order the index would give them.
    QStringList columns;
    for (const QString& f : query.resultFields()) columns << quotedName(f);
    std::vector<SortedRows::Collation> keys;
    for (const QString& f : query.orderBy) {
        const store::FieldDef* field = def->field(f);
        if (!field) return main;
        const QString column = store::Schema::orderColumn(def->name, f);
        const bool ownCollation = column == f && (field->kind == store::FieldKind::Text ||
                                                  field->kind == store::FieldKind::LongText);
        columns << quotedName(column);
        keys.push_back(ownCollation ? SortedRows::Collation::NoCase
                                    : SortedRows::Collation::Binary);
    }
    columns << quotedName(store::Schema::rowKey());
    keys.push_back(SortedRows::Collation::Binary);
    return {QStringLiteral("SELECT %1 FROM %2 NOT INDEXED WHERE %3")
                .arg(columns.join(QStringLiteral(", ")), table, condition),
            keys};
}

}  // namespace ostrel::reports
