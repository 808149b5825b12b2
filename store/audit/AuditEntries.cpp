/*
 * Reads the trail's entries of one row and spreads each over a line per field. The before and
 * after states are parsed from JSON, and the schema's list of fields decides which lines appear
 * and in what order.
 */
#include "store/audit/AuditEntries.h"

#include "store/audit/EntryValues.h"
#include "store/engine/Connection.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

using entryvalues::objectOf;
using entryvalues::shown;

}  // namespace

std::vector<AuditEntries::Line> AuditEntries::ofRow(Connection& db, const QString& table,
                                                    qint64 row) {
    // The reason comes from a subquery rather than a join, so an entry without one is still read,
    // with NULL in that column.
    auto read = db.prepare(
        QStringLiteral("SELECT t.\"id\", t.\"at\", t.\"who\", t.\"through\", t.\"op\", "
                       "t.\"before\", t.\"after\", (SELECT r.\"reason\" FROM \"%2\" r WHERE "
                       "r.\"entry\" = t.\"id\") FROM \"%1\" t WHERE t.\"tablename\" = ? AND "
                       "t.\"rowkey\" = ? ORDER BY t.\"id\"")
            .arg(AuditTables::trail(), AuditTables::reasons()));
    read->bind(1, table);
    read->bind(2, row);
    // Null for a table the schema doesn't know; the loop over the fields is then empty and no
    // lines come back.
    const TableDef* def = Schema::table(table);
    std::vector<Line> lines;
    while (read->step()) {
        Line line{read->int64(0),
                  read->value(1).toString(),
                  read->value(2).toString(),
                  read->value(3).toString(),
                  read->value(4).toString(),
                  table,
                  row,
                  {},
                  {},
                  {},
                  read->value(7).toString()};
        const QJsonObject before = objectOf(read->value(5).toString());
        const QJsonObject after = objectOf(read->value(6).toString());
        // An update is judged by `before` alone: with a before of {"notes":"a"} and an after
        // holding the whole row, it gives a single line, for notes.
        const bool update = line.op == QLatin1String("update");
        // In the table's own order of fields.
        for (const FieldDef& f : def ? def->fields : std::vector<FieldDef>{}) {
            if (update ? !before.contains(f.name)
                       : !before.contains(f.name) && !after.contains(f.name))
                continue;
            line.field = f.name;
            line.before = shown(before.value(f.name));
            line.after = shown(after.value(f.name));
            // Stored as a copy, so the same line serves the entry's next field with only the field
            // and its two values replaced.
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace ostrel::store
