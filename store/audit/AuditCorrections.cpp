/*
 * Writes corrections of done actions and builds the SQL that marks them in lists. correct() copies
 * the original history row with a single INSERT ... SELECT, bound values standing in for the
 * corrected fields, then stores the link between the two keys and the reason in the same
 * transaction. columns() turns those links back into text for each row.
 */
#include "store/audit/AuditCorrections.h"

#include <algorithm>

#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

QStringList AuditCorrections::correctable() {
    return {QStringLiteral("date"), QStringLiteral("operative"), QStringLiteral("results"),
            QStringLiteral("notes")};
}

qint64 AuditCorrections::correct(Connection& db, qint64 doneAction, const Values& corrected,
                                 const QString& reason) {
    const TableDef& history = *Schema::table(QStringLiteral("historytable"));
    // Checked before any SQL is built: the copy loop looks values up by the table's field names,
    // so a name the table doesn't have would otherwise be dropped silently.
    for (const auto& [name, value] : corrected)
        if (!correctable().contains(name) || !history.field(name))
            throw EngineError(
                errors::FieldNotFound,
                QStringLiteral("A correction can't change the field '%1'.").arg(name));
    // Every field copied but those corrected, which are bound; and on a file the order keys the
    // layer writes (a server computes its own), of fields a correction never changes.
    QStringList fields;
    // Runs parallel to fields: the n-th expression here fills the n-th column there, so the two
    // lists must grow together.
    QStringList selected;
    QVariantList values;
    for (const FieldDef& f : history.fields) {
        fields << '"' + f.name + '"';
        // When a field is given twice, the first value is the one used.
        const auto given = std::find_if(corrected.begin(), corrected.end(),
                                        [&](const auto& c) { return c.first == f.name; });
        if (given == corrected.end()) {
            selected << '"' + f.name + '"';
        } else {
            selected << QStringLiteral("?");
            // Values are collected in the table's order of fields, not the order of `corrected`,
            // because that is the order of the placeholders.
            values << given->second;
        }
    }
    if (!db.onServer())
        for (const FieldDef& f : history.fields)
            if (Schema::isKeyed(history.name, f.name)) {
                fields << '"' + Schema::keyField(f.name) + '"';
                selected << '"' + Schema::keyField(f.name) + '"';
            }
    // Bound last, since the placeholder of the WHERE clause comes after those of the select list.
    values << doneAction;
    qint64 correction = 0;
    db.transaction([&] {
        correction = db.insertKept(
            QStringLiteral("INSERT INTO \"historytable\" (%1) SELECT %2 "
                           "FROM \"historytable\" WHERE \"id\" = ? "
                           "RETURNING \"id\"")
                .arg(fields.join(QStringLiteral(", ")), selected.join(QStringLiteral(", "))),
            values);
        // A key of 0 means the SELECT found no original to copy; throwing here keeps a link to a
        // missing row from being written.
        if (correction == 0)
            throw EngineError(errors::DeletedByOther,
                              QStringLiteral("The done action was deleted by another user."));
        db.execute(QStringLiteral("INSERT INTO \"%1\" (\"supersedes\", \"correction\", "
                                  "\"reason\") VALUES (?, ?, ?)")
                       .arg(AuditTables::corrections()),
                   {doneAction, correction, reason});
    });
    return correction;
}

std::vector<DerivedColumn> AuditCorrections::columns() {
    const QString row = QStringLiteral("\"historytable\".\"id\"");
    // max() makes the subquery yield exactly one value: NULL when no link names the row, and the
    // highest key when several do. If row 5 was corrected by rows 8 and 9, it reads as superseded
    // by 9.
    const auto linked = [&](const char* found, const char* by) {
        return QString("(SELECT max(k.\"%1\") FROM \"%2\" k WHERE k.\"%3\" = %4)")
            .arg(QLatin1String(found), AuditTables::corrections(), QLatin1String(by), row);
    };
    const QString corrects = linked("supersedes", "correction");
    const QString supersededBy = linked("correction", "supersedes");
    // A register without corrections (most) is asked once a statement, not once a row.
    const QString mark =
        QString(
            "CASE WHEN NOT EXISTS (SELECT 1 FROM \"%3\") THEN NULL WHEN %1 IS NULL THEN "
            "'superseded by #' || %2 WHEN %2 IS NULL THEN 'corrects #' || %1 ELSE 'corrects #' || "
            "%1 || '; superseded by #' || %2 END")
            .arg(corrects, supersededBy, AuditTables::corrections());
    // When row 8 corrects row 5, row 8 reads "corrects #5" and row 5 "superseded by #8". A row
    // with neither link takes the second branch, where joining text to NULL with || gives NULL, so
    // its mark is empty too.
    return {{entryName(), row}, {markName(), mark}};
}

}  // namespace ostrel::store
