#include "store/audit/AuditCorrections.h"

#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

qint64 AuditCorrections::correct(Connection& db, qint64 doneAction, const QString& results,
                                 const QString& reason) {
    // Every field but the results copied, and on a file the order keys the layer writes (a
    // server computes its own).
    QStringList copied;
    const TableDef& history = *Schema::table(QStringLiteral("historytable"));
    for (const FieldDef& f : history.fields)
        if (f.name != QLatin1String("results")) copied << '"' + f.name + '"';
    if (!db.onServer())
        for (const FieldDef& f : history.fields)
            if (Schema::isKeyed(history.name, f.name))
                copied << '"' + Schema::keyField(f.name) + '"';
    qint64 correction = 0;
    db.transaction([&] {
        correction = db.insertKept(QStringLiteral("INSERT INTO \"historytable\" (\"results\", %1) "
                                                  "SELECT ?, %1 FROM \"historytable\" WHERE \"id\" "
                                                  "= ? RETURNING \"id\"")
                                       .arg(copied.join(QStringLiteral(", "))),
                                   {results, doneAction});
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

bool AuditCorrections::superseded(Connection& db, qint64 doneAction) {
    auto found = db.prepare(QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"supersedes\" = ?")
                                .arg(AuditTables::corrections()));
    found->bind(1, doneAction);
    return found->step();
}

std::vector<DerivedColumn> AuditCorrections::columns() {
    const QString row = QStringLiteral("\"historytable\".\"id\"");
    const auto linked = [&](const char* found, const char* by) {
        return QString("(SELECT max(k.\"%1\") FROM \"%2\" k WHERE k.\"%3\" = %4)")
            .arg(QLatin1String(found), AuditTables::corrections(), QLatin1String(by), row);
    };
    const QString corrects = linked("supersedes", "correction");
    const QString supersededBy = linked("correction", "supersedes");
    const QString mark =
        QString(
            "CASE WHEN %1 IS NULL THEN 'superseded by #' || %2 WHEN %2 IS NULL THEN 'corrects #' "
            "|| %1 ELSE 'corrects #' || %1 || '; superseded by #' || %2 END")
            .arg(corrects, supersededBy);
    return {{entryName(), row}, {markName(), mark}};
}

}  // namespace ostrel::store
