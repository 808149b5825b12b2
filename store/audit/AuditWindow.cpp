#include "store/audit/AuditWindow.h"

#include "store/audit/EntryValues.h"
#include "store/engine/Connection.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

using entryvalues::objectOf;
using entryvalues::shown;

// The first moment of a day as the trail writes it; the entries' times sort as text.
QString dayStart(const QDate& day) {
    return day.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000Z");
}

}  // namespace

QString AuditWindow::changesOf(const QString& table, const QString& op, const QString& before,
                               const QString& after) {
    const bool update = op == QLatin1String("update");
    const QJsonObject was = objectOf(before);
    const QJsonObject now = objectOf(after);
    const QJsonObject& row = update || op == QLatin1String("insert") ? now : was;
    // In the table's own order of fields (the entry's own for a table the layout lacks).
    QStringList names;
    if (const TableDef* def = Schema::table(table))
        for (const FieldDef& f : def->fields) names << f.name;
    else
        names = (update ? was : row).keys();
    QStringList parts;
    for (const QString& name : names) {
        if (update) {
            if (was.contains(name))
                parts << QStringLiteral("%1: %2 -> %3")
                             .arg(name, shown(was.value(name)), shown(now.value(name)));
        } else if (const QString value = shown(row.value(name)); !value.isEmpty()) {
            parts << QStringLiteral("%1: %2").arg(name, value);
        }
    }
    return parts.join(QStringLiteral("; "));
}

qint64 AuditWindow::walk(Connection& db, const Filter& filter,
                         const std::function<void(const Entry&)>& each, const Entry* after,
                         qint64 limit) {
    // Each page starts where the one before it ended, by the index on the entries' times: the
    // entries of the same moment follow one another in the order of their numbers.
    QString sql = QStringLiteral(
                      "SELECT t.\"id\", t.\"at\", t.\"who\", t.\"through\", t.\"op\", "
                      "t.\"tablename\", t.\"rowkey\", t.\"before\", t.\"after\", (SELECT "
                      "r.\"reason\" FROM \"%1\" r WHERE r.\"entry\" = t.\"id\") FROM \"%2\" t "
                      "WHERE t.\"at\" >= ? AND t.\"at\" < ?")
                      .arg(AuditTables::reasons(), AuditTables::trail());
    const QString from = dayStart(filter.from);
    QVariantList values{after && after->at > from ? after->at : from,
                        dayStart(filter.to.addDays(1))};
    if (after) {
        sql += QStringLiteral(" AND (t.\"at\" > ? OR t.\"id\" > ?)");
        values << after->at << after->id;
    }
    // The table and the user are compared row by row within the window: the index by time
    // serves it, not the index of a table's rows, which would walk that table's whole trail.
    if (!filter.table.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(db.dialect().unindexed("t.\"tablename\""));
        values << filter.table;
    }
    if (!filter.who.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(db.dialect().unindexed("t.\"who\""));
        values << filter.who;
    }
    sql += QStringLiteral(" ORDER BY t.\"at\", t.\"id\"");
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        values << limit;
    }
    auto read = db.prepare(sql);
    read->bindAll(values);
    qint64 count = 0;
    Entry e;
    while (read->step()) {
        e.id = read->int64(0);
        e.at = read->value(1).toString();
        e.who = read->value(2).toString();
        e.through = read->value(3).toString();
        e.op = read->value(4).toString();
        e.table = read->value(5).toString();
        e.row = read->int64(6);
        e.changes = changesOf(e.table, e.op, read->value(7).toString(), read->value(8).toString());
        e.reason = read->value(9).toString();
        each(e);
        ++count;
    }
    return count;
}

}  // namespace ostrel::store
