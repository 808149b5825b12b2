#include "store/audit/AuditWindow.h"

#include "store/audit/EntryValues.h"
#include "store/audit/RowState.h"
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

// A value as an entry holds it (JSON text), as people read it: a text without its quotes and
// escapes, a number as the Changes window shows it, null as nothing.
QString valueText(QByteArrayView value) {
    if (value.isEmpty() || value == "null") return QString();
    if (value.front() != '"') {
        bool number = false;
        const double d = value.toDouble(&number);
        return number ? QString::number(d, 'g', 15) : QString::fromUtf8(value);
    }
    const QByteArrayView inner = value.sliced(1, value.size() - 2);
    if (!inner.contains('\\')) return QString::fromUtf8(inner);
    QString text;
    QByteArray run;  // the bytes since the last escape
    const auto flush = [&] {
        text += QString::fromUtf8(run);
        run.clear();
    };
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] != '\\' || i + 1 >= inner.size()) {
            run += inner[i];
            continue;
        }
        const char c = inner[++i];
        switch (c) {
            case 'n':
                run += '\n';
                break;
            case 'r':
                run += '\r';
                break;
            case 't':
                run += '\t';
                break;
            case 'b':
                run += '\b';
                break;
            case 'f':
                run += '\f';
                break;
            case 'u':
                if (i + 4 < inner.size()) {
                    flush();
                    text += QChar(char16_t(inner.sliced(i + 1, 4).toUShort(nullptr, 16)));
                    i += 4;
                }
                break;
            default:
                run += c;  // \" \\ \/
        }
    }
    flush();
    return text;
}

// The fields of an entry in the table's own order (the entry's own for a table the layout lacks).
std::vector<QByteArray> fieldNames(const QString& table,
                                   const std::vector<RowState::Field>& entry) {
    std::vector<QByteArray> names;
    if (const TableDef* def = Schema::table(table)) {
        for (const FieldDef& f : def->fields) names.push_back(f.name.toUtf8());
    } else {
        for (const RowState::Field& f : entry) names.push_back(f.first.toByteArray());
    }
    return names;
}

// An entry's changes read as a whole JSON document, for an entry the flat reader does not take.
QString changesAsRead(const QString& table, const QString& op, QByteArrayView before,
                      QByteArrayView after) {
    const bool update = op == QLatin1String("update");
    const QJsonObject was = objectOf(QString::fromUtf8(before));
    const QJsonObject now = objectOf(QString::fromUtf8(after));
    const QJsonObject& row = update || op == QLatin1String("insert") ? now : was;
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

}  // namespace

QString AuditWindow::changesOf(const QString& table, const QString& op, const QString& before,
                               const QString& after) {
    return changesOf(table, op, QByteArrayView(before.toUtf8()), QByteArrayView(after.toUtf8()));
}

QString AuditWindow::changesOf(const QString& table, const QString& op, QByteArrayView before,
                               QByteArrayView after) {
    const bool update = op == QLatin1String("update");
    const auto was = RowState::fields(before.isEmpty() ? QByteArrayView("{}") : before);
    const auto now = RowState::fields(after.isEmpty() ? QByteArrayView("{}") : after);
    if (!was || !now) return changesAsRead(table, op, before, after);
    const std::vector<RowState::Field>& row = update || op == QLatin1String("insert") ? *now : *was;
    QStringList parts;
    for (const QByteArray& name : fieldNames(table, update ? *was : row)) {
        const RowState::Field* field = RowState::find(update ? *was : row, name);
        if (!field) continue;
        if (update) {
            const RowState::Field* changed = RowState::find(*now, name);
            parts << QStringLiteral("%1: %2 -> %3")
                         .arg(QString::fromUtf8(name), valueText(field->second),
                              changed ? valueText(changed->second) : QString());
        } else if (const QString value = valueText(field->second); !value.isEmpty()) {
            parts << QStringLiteral("%1: %2").arg(QString::fromUtf8(name), value);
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
        e.changes = changesOf(e.table, e.op, read->textBytes(7), read->textBytes(8));
        e.reason = read->value(9).toString();
        each(e);
        ++count;
    }
    return count;
}

}  // namespace ostrel::store
