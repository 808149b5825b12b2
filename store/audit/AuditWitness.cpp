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
    if (enter_) return;
    enter_ = db.prepare(QStringLiteral("INSERT INTO \"%1\" (\"who\", \"through\") VALUES (?, ?)")
                            .arg(AuditTables::context()));
    leave_ = db.prepare(QStringLiteral("DELETE FROM \"%1\"").arg(AuditTables::context()));
    seal_ = std::make_unique<AuditSeal>(db);
}

void AuditWitness::enter(EngineConnection& db) {
    prepare(db);
    enter_->bind(1, who_);
    enter_->bind(2, through_);
    while (enter_->step()) {
    }
    enter_->reset();
}

void AuditWitness::leave(EngineConnection& db) {
    prepare(db);
    seal_->sealPending();
    while (leave_->step()) {
    }
    leave_->reset();
}

}  // namespace ostrel::store
