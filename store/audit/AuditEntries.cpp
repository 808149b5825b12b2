#include "store/audit/AuditEntries.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "store/engine/Connection.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

QString shown(const QJsonValue& value) {
    if (value.isString()) return value.toString();
    if (value.isDouble()) return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool()) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

QJsonObject objectOf(const QString& json) {
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

}  // namespace

std::vector<AuditEntries::Line> AuditEntries::ofRow(Connection& db, const QString& table,
                                                    qint64 row) {
    auto read = db.prepare(QStringLiteral("SELECT \"id\", \"at\", \"who\", \"through\", \"op\", "
                                          "\"before\", \"after\" FROM \"%1\" WHERE \"tablename\" "
                                          "= ? AND \"rowkey\" = ? ORDER BY \"id\"")
                               .arg(AuditTables::trail()));
    read->bind(1, table);
    read->bind(2, row);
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
                  {}};
        const QJsonObject before = objectOf(read->value(5).toString());
        const QJsonObject after = objectOf(read->value(6).toString());
        const bool update = line.op == QLatin1String("update");
        // In the table's own order of fields.
        for (const FieldDef& f : def ? def->fields : std::vector<FieldDef>{}) {
            if (update ? !before.contains(f.name)
                       : !before.contains(f.name) && !after.contains(f.name))
                continue;
            line.field = f.name;
            line.before = shown(before.value(f.name));
            line.after = shown(after.value(f.name));
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace ostrel::store
