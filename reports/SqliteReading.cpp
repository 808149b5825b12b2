#include "reports/SqliteReading.h"

#include "store/Connection.h"
#include "store/EngineError.h"
#include "store/Schema.h"
#include "store/SqlText.h"

namespace ostrel::reports {

namespace {

constexpr qint64 MappedBytes = qint64(1) << 30;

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

void SqliteReading::mapFile(store::Connection& connection) {
    // A report reads the file from end to end, and a sorted one fetches table rows in the
    // order of an index: mapping the file spares a read call per page and keeps the pages once
    // read, where the page cache would drop and read them again.
    try {
        connection.executeScript(QStringLiteral("PRAGMA mmap_size = %1").arg(MappedBytes));
    } catch (const store::EngineError&) {
        // A file that can't be mapped is read as before.
    }
}

QString SqliteReading::mainStatement(store::Connection& connection, const store::SqlQuery& query) {
    const QString indexed = query.statementText(connection.dialect());
    if (connection.onServer()) return indexed;  // the server's planner chooses for itself
    // Rows in no order of their own come in the index's order: only a sorted window can be read
    // otherwise.
    if (!query.where || query.where->compare != store::SqlQuery::Compare::OnOrBefore ||
        query.where->isParameter || query.orderBy.isEmpty())
        return indexed;
    const QString condition = query.conditionText();
    const QString where = QStringLiteral(" WHERE ") + condition;
    if (!indexed.contains(where)) return indexed;

    const QString table = quotedName(query.table);
    const qint64 rows = single(connection, QStringLiteral("SELECT count(*) FROM ") + table, {});
    const qint64 enough = rows * ScanShareTenths / 10 + 1;
    const qint64 matching =
        single(connection,
               QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT ?2)")
                   .arg(table, condition),
               query.boundValues() << enough);
    if (matching < enough) return indexed;
    // The unary plus keeps the comparison as it is and the index out of it; the row key last
    // keeps rows of equal keys in the order the index would give them.
    QString scanned = indexed;
    scanned.replace(where, QStringLiteral(" WHERE +") + condition);
    return scanned + QStringLiteral(", ") + quotedName(store::Schema::rowKey());
}

}  // namespace ostrel::reports
