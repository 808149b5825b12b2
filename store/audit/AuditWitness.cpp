#include "store/audit/AuditWitness.h"

#include <QVariant>

#include "store/audit/AuditSeal.h"
#include "store/base/ProgramIdentity.h"
#include "store/engine/EngineConnection.h"
#include "store/schema/AuditTables.h"

namespace ostrel::store {

AuditWitness::AuditWitness() : who_(ProgramIdentity::who()), through_(ProgramIdentity::through()) {}

AuditWitness::~AuditWitness() = default;

void AuditWitness::prepare(EngineConnection& db) {
    if (!seal_) seal_ = std::make_unique<AuditSeal>(db);
}

void AuditWitness::enter(EngineConnection& db) {
    prepare(db);
    ownFrom_ = seal_->lastEntry();
}

void AuditWitness::leave(EngineConnection& db) {
    prepare(db);
    seal_->sealPending(ownFrom_, who_, through_);
}

}  // namespace ostrel::store
