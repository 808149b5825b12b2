#include "store/writing/RowWriter.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/layout/RowKeys.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

QString quoted(const QString& name) {
    return '"' + name + '"';
}

bool isEmpty(const QVariant& value) {
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

bool isControl(QChar c) {
    return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
}

// The rules of the file that a text or a number must meet whatever the engine makes of it: a NUL
// would end the text for SQLite's own functions, and a NaN would be stored as nothing.
void checkValue(const TableDef& table, const FieldDef& field, const QVariant& value) {
    if (field.kind == FieldKind::Text || field.kind == FieldKind::LongText) {
        const QString text = value.toString();
        if (std::any_of(text.begin(), text.end(), isControl))
            throw Connection::ruleError(errors::ControlCharacter, table.name, field.name);
    } else if ((field.kind == FieldKind::Number || field.kind == FieldKind::Real) &&
               ((value.typeId() == QMetaType::Double && !std::isfinite(value.toDouble())) ||
                value.typeId() == QMetaType::QString)) {
        // A text that is no number (stored() turned every number into one) is refused here, so
        // that every engine names the field.
        throw Connection::ruleError(errors::InvalidNumber, table.name, field.name);
    } else if ((field.kind == FieldKind::Integer || field.kind == FieldKind::Link) &&
               (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::Double)) {
        throw Connection::ruleError(errors::InvalidNumber, table.name, field.name);
    }
}

// The values of a row as they are bound, each checked.
QVariantList boundValues(const TableDef& table, const RowWriter::Values& values) {
    QVariantList bound;
    for (const auto& [name, value] : values) {
        const FieldDef& field = *table.field(name);
        bound << RowWriter::stored(field, value);
        checkValue(table, field, bound.back());
    }
    return bound;
}

// The names of the fields written, then of their order keys, whose values are added to bound. A
// server computes the order keys itself.
QStringList withKeys(const Connection& connection, const TableDef& table,
                     const RowWriter::Values& values, QVariantList& bound) {
    QStringList names;
    for (const auto& entry : values) names << entry.first;
    if (connection.onServer()) return names;
    const RowKeys keys(table, names);
    bound += keys.values(bound);
    return names + keys.columns();
}

}  // namespace

QVariant RowWriter::stored(const FieldDef& field, const QVariant& value) {
    switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::LongText:
            return value.isNull() ? QVariant(QString()) : QVariant(value.toString());
        case FieldKind::Date:
            if (isEmpty(value)) return {};
            if (value.typeId() == QMetaType::QDate) return ShortDate::toIso(value.toDate());
            return value.toString();
        case FieldKind::Number:
        case FieldKind::Real:
        case FieldKind::Integer:
        case FieldKind::Link: {
            if (isEmpty(value)) return {};
            if (value.typeId() != QMetaType::QString) {
                if (field.kind != FieldKind::Real) return value;
                bool ok = false;
                const double real = value.toDouble(&ok);
                return ok ? QVariant(real) : value;
            }
            // A number typed as text is stored as a number; anything else is left for the file's
            // rule to refuse.
            const QString text = value.toString().trimmed();
            bool ok = false;
            const qlonglong whole = text.toLongLong(&ok);
            if (ok)
                return field.kind == FieldKind::Real ? QVariant(double(whole)) : QVariant(whole);
            if (field.kind == FieldKind::Integer || field.kind == FieldKind::Link) return value;
            const double real = text.toDouble(&ok);
            return ok ? QVariant(real) : value;
        }
        case FieldKind::Bytes:
            return value.isNull() ? QVariant(QByteArray("")) : QVariant(value.toByteArray());
    }
    return value;
}

qint64 RowWriter::insert(Connection& connection, const TableDef& table, const Values& values) {
    QStringList names, marks;
    QVariantList bound = boundValues(table, values);
    for (const QString& name : withKeys(connection, table, values, bound)) {
        names << quoted(name);
        marks << QStringLiteral("?");
    }
    const QString rows = names.isEmpty()
                             ? QStringLiteral("DEFAULT VALUES")
                             : QString("(%1) VALUES (%2)").arg(names.join(", "), marks.join(", "));
    // The row's number is the one this statement gave it: a session's last value may come from
    // a trigger of the register's own, or need a grant on a sequence the user doesn't have.
    return connection.insertKept(QString("INSERT INTO %1 %2 RETURNING %3")
                                     .arg(quoted(table.name), rows, quoted(Schema::rowKey())),
                                 bound);
}

void RowWriter::insertAll(Connection& connection, const TableDef& table,
                          const std::vector<Values>& rows) {
    // One statement for all the rows, kept prepared for the next call (the readings of the next
    // Do Action, say) as the single writes are.
    QString sql;
    for (const Values& values : rows) {
        QVariantList bound = boundValues(table, values);
        const QStringList fields = withKeys(connection, table, values, bound);
        if (sql.isEmpty()) {
            QStringList names, marks;
            for (const QString& name : fields) {
                names << quoted(name);
                marks << QStringLiteral("?");
            }
            sql = QString("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(table.name), names.join(", "), marks.join(", "));
        }
        connection.executeKept(sql, bound);
    }
}

bool RowWriter::update(Connection& connection, const TableDef& table, qint64 rowid,
                       const Values& values) {
    return updateUnchanged(connection, table, rowid, values, {}) == Outcome::Written;
}

namespace {

// " AND " and a test of every value the row held when read, its values bound after the rest.
QString unchangedSince(const Connection& connection, const RowWriter::Values& asRead,
                       QVariantList& bound) {
    QStringList same;
    // IS compares NULL with NULL as equal, so an empty date read as empty still matches.
    for (const auto& [name, value] : asRead) {
        same << (name == Schema::rowVersion()
                     ? connection.dialect().rowVersionIs(QStringLiteral("?"))
                     : connection.dialect().sameAs(quoted(name), QStringLiteral("?")));
        bound << value;
    }
    return same.isEmpty() ? QString() : " AND " + same.join(" AND ");
}

// Why a write that touched no row touched none.
RowWriter::Outcome missed(Connection& connection, const TableDef& table, qint64 rowid) {
    auto exists = connection.prepare("SELECT 1 FROM " + quoted(table.name) + " WHERE " +
                                     quoted(Schema::rowKey()) + " = ?");
    exists->bind(1, rowid);
    return exists->step() ? RowWriter::Outcome::Changed : RowWriter::Outcome::Gone;
}

// Whether the row holds every one of the values.
bool holds(Connection& connection, const TableDef& table, qint64 rowid,
           const RowWriter::Values& values) {
    QVariantList bound{rowid};
    auto same = connection.prepare("SELECT 1 FROM " + quoted(table.name) + " WHERE " +
                                   quoted(Schema::rowKey()) + " = ?" +
                                   unchangedSince(connection, values, bound));
    same->bindAll(bound);
    return same->step();
}

// The values as a write stores them.
RowWriter::Values writtenValues(const TableDef& table, const RowWriter::Values& values) {
    RowWriter::Values stored;
    for (const auto& [name, value] : values)
        stored.emplace_back(name, RowWriter::stored(*table.field(name), value));
    return stored;
}

}  // namespace

RowWriter::Outcome RowWriter::updateUnchanged(Connection& connection, const TableDef& table,
                                              qint64 rowid, const Values& values,
                                              const Values& asRead) {
    QStringList sets;
    QVariantList bound = boundValues(table, values);
    for (const QString& name : withKeys(connection, table, values, bound))
        sets << quoted(name) + " = ?";
    const QString key = quoted(Schema::rowKey());
    if (sets.isEmpty()) sets << key + " = " + key;
    bound << rowid;
    QString sql =
        QString("UPDATE %1 SET %2 WHERE %3 = ?").arg(quoted(table.name), sets.join(", "), key);
    sql += unchangedSince(connection, asRead, bound);
    try {
        if (connection.executeKept(sql, bound) > 0) return Outcome::Written;
    } catch (const EngineError& e) {
        // The server's answer was lost: the row as stored says what became of the write. One
        // that holds what was written was written; one that still holds what was read was not,
        // and the write is sent once more.
        if (e.number() != errors::InDoubt) throw;
        if (holds(connection, table, rowid, writtenValues(table, values))) return Outcome::Written;
        if (asRead.empty() || !holds(connection, table, rowid, asRead)) throw;
        if (connection.executeKept(sql, bound) > 0) return Outcome::Written;
    }
    return missed(connection, table, rowid);
}

RowWriter::Outcome RowWriter::removeUnchanged(Connection& connection, const TableDef& table,
                                              qint64 rowid, const Values& asRead) {
    QVariantList bound{rowid};
    QString sql =
        "DELETE FROM " + quoted(table.name) + " WHERE " + quoted(Schema::rowKey()) + " = ?";
    sql += unchangedSince(connection, asRead, bound);
    if (connection.executeKept(sql, bound) > 0) return Outcome::Written;
    return missed(connection, table, rowid);
}

bool RowWriter::remove(Connection& connection, const TableDef& table, qint64 rowid) {
    return connection.executeKept(
               "DELETE FROM " + quoted(table.name) + " WHERE " + quoted(Schema::rowKey()) + " = ?",
               {rowid}) > 0;
}

}  // namespace ostrel::store
