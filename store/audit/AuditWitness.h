#pragma once

#include <QString>
#include <memory>

#include "store/engine/WriteWitness.h"

namespace ostrel::store {

class AuditSeal;
class EngineStatement;

// The program's part in a register file's audit trail: before a transaction's first write it
// puts who and through what (ProgramIdentity) in the trail's context, which the file's triggers
// read; before the commit it seals the entries written and takes the context away again, so
// that no other program's write is ever taken for this program's.
class AuditWitness final : public WriteWitness {
public:
    AuditWitness();
    ~AuditWitness() override;
    void enter(EngineConnection& db) override;
    void leave(EngineConnection& db) override;

private:
    void prepare(EngineConnection& db);

    QString who_, through_;
    // Prepared on the handle at its first write, kept for the next ones.
    std::unique_ptr<EngineStatement> enter_, leave_;
    std::unique_ptr<AuditSeal> seal_;
};

}  // namespace ostrel::store
