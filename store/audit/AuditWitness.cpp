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
    head_ = seal_->head();
}

void AuditWitness::leave(EngineConnection& db) {
    prepare(db);
    // A sealed head is the chain's end: what follows is this transaction's own. Entries another
    // program left unsealed before it are sealed first, as theirs.
    if (head_.sealed())
        seal_->sealOwn(head_, who_, through_);
    else
        seal_->sealPending(head_.id, who_, through_);
}

}  // namespace ostrel::store
