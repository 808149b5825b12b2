/*
 * Puts a question to the user in front of RowWriter's unchanged-row write when the write would
 * move one guarded field. Every other write goes straight through: other tables, other fields, and
 * registers whose corrections are not asked for. The asker is a single function shared by the
 * whole program, and it runs before this method opens its transaction, so that transaction does
 * not stay open while the user thinks.
 */
#include "store/records/MoveReasons.h"

#include "store/audit/AuditReasons.h"
#include "store/audit/AuditSettings.h"
#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

// Built on first use and empty until setAsker fills it, so the order in which callers reach it
// does not matter.
MoveReasons::Asker& installed() {
    static MoveReasons::Asker asker;
    return asker;
}

std::optional<QVariant> valueOf(const RowWriter::Values& values, const QString& field) {
    for (const auto& [name, value] : values)
        if (name.compare(field, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}

}  // namespace

void MoveReasons::setAsker(Asker asker) {
    installed() = std::move(asker);
}

QString MoveReasons::fieldOf(const QString& table) {
    return table.compare(QLatin1String("ostreltable"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("nextdate")
               : QString();
}

RowWriter::Outcome MoveReasons::updateUnchanged(Connection& db, const TableDef& table, qint64 rowid,
                                                const RowWriter::Values& values,
                                                const RowWriter::Values& asRead) {
    const QString field = fieldOf(table.name);
    const FieldDef* def = field.isEmpty() ? nullptr : table.field(field);
    // Both values must be present: a write that leaves the field out, or a row read without it,
    // counts as no move.
    const auto to = def ? valueOf(values, field) : std::nullopt;
    const auto from = def ? valueOf(asRead, field) : std::nullopt;
    // Compared as they are stored: a date typed again as it was is no move.
    const bool moved = to && from && RowWriter::stored(*def, *to) != RowWriter::stored(*def, *from);
    if (!moved || !AuditSettings::correctionsAsked(db))
        return RowWriter::updateUnchanged(db, table, rowid, values, asRead);
    const QVariant was = RowWriter::stored(*def, *from);
    const QVariant now = RowWriter::stored(*def, *to);
    std::optional<QString> reason;
    if (installed()) reason = installed()(table.name, def->name, was, now);
    // An answer of blanks trims to empty and is refused just like no answer.
    const QString given = reason ? reason->trimmed() : QString();
    if (given.isEmpty())
        throw EngineError(errors::ReasonRequired,
                          QStringLiteral("The due date was not moved: this register keeps a "
                                         "reason for every due date moved by hand."));
    RowWriter::Outcome outcome = RowWriter::Outcome::Written;
    db.transaction([&] {
        outcome = RowWriter::updateUnchanged(db, table, rowid, values, asRead);
        // Any other outcome keeps no reason and is handed back for the caller to deal with.
        if (outcome == RowWriter::Outcome::Written)
            AuditReasons::keep(db, table.name, rowid, given);
    });
    return outcome;
}

}  // namespace ostrel::store
