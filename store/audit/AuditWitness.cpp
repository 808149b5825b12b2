#include "store/audit/AuditWitness.h"

#include <QVariant>

#include "store/audit/AuditSeal.h"
#include "store/base/ProgramIdentity.h"
#include "store/engine/EngineConnection.h"
#include "store/schema/AuditTables.h"

namespace ostrel::store {

AuditWitness::AuditWitness() : who_(ProgramIdentity::who()), through_(ProgramIdentity::through()) {}

void AuditWitness::enter(EngineConnection& db) {
    auto context =
        db.prepare(QStringLiteral("INSERT INTO \"%1\" (\"who\", \"through\") VALUES (?, ?)")
                       .arg(AuditTables::context()));
    context->bind(1, who_);
    context->bind(2, through_);
    while (context->step()) {
    }
}

void AuditWitness::leave(EngineConnection& db) {
    AuditSeal::sealPending(db);
    db.executeScript(QStringLiteral("DELETE FROM \"%1\"").arg(AuditTables::context()));
}

}  // namespace ostrel::store
