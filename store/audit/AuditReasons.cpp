/*
 * Ties a typed reason to the trail entry it explains and reads it back by the entry's number.
 * keep() relies on the change having already written its entry, so it must run after the change
 * and in the same transaction.
 */
#include "store/audit/AuditReasons.h"

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/schema/AuditTables.h"

namespace ostrel::store {

// Call it before anything else writes to the same row, or the reason goes to that later entry.
void AuditReasons::keep(Connection& db, const QString& table, qint64 row, const QString& reason) {
    // The row index of the trail holds the row's entries in the order they were written.
    auto last = db.prepare(QStringLiteral("SELECT max(\"id\") FROM \"%1\" WHERE \"tablename\" = ? "
                                          "AND \"rowkey\" = ?")
                               .arg(AuditTables::trail()));
    last->bindAll({table, row});
    // An aggregate without GROUP BY returns a row even when nothing matches, so a missing entry
    // shows as NULL, not as a failed step.
    if (!last->step() || last->value(0).isNull())
        throw EngineError(errors::ReasonRequired,
                          QStringLiteral("The change of row %1 of %2 left no entry in the audit "
                                         "trail for its reason.")
                              .arg(row)
                              .arg(table));
    db.execute(QStringLiteral("INSERT INTO \"%1\" (\"entry\", \"reason\") VALUES (?, ?)")
                   .arg(AuditTables::reasons()),
               {last->int64(0), reason});
}

QString AuditReasons::of(Connection& db, qint64 entry) {
    auto read = db.prepare(QStringLiteral("SELECT \"reason\" FROM \"%1\" WHERE \"entry\" = ?")
                               .arg(AuditTables::reasons()));
    read->bind(1, entry);
    return read->step() ? read->value(0).toString() : QString();
}

}  // namespace ostrel::store
