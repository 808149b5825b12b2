/*
 * Runs the dialect's start statement for each audited table of the schema, so that existing rows
 * get their first trail entries.
 */
#include "store/audit/AuditStart.h"

#include "store/audit/AuditWitness.h"
#include "store/engine/Connection.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

void AuditStart::run(Connection& db) {
    SqliteConnection* file = db.file();
    AuditWitness witness;
    // On a register file, the witness is entered before the first statement and left after the
    // last.
    if (file) witness.enter(*file);
    for (const TableDef& t : Schema::tables())
        if (AuditTables::isAudited(t.name))
            db.executeScript(AuditTables::startStatement(db.dialect(), t));
    if (file) witness.leave(*file);
}

}  // namespace ostrel::store
