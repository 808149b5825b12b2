#pragma once

#include <QString>

#include "store/engine/WriteWitness.h"

namespace ostrel::store {

// The program's part in a register file's audit trail: before a transaction's first write it
// puts who and through what (ProgramIdentity) in the trail's context, which the file's triggers
// read; before the commit it seals the entries written and takes the context away again, so
// that no other program's write is ever taken for this program's.
class AuditWitness final : public WriteWitness {
public:
    AuditWitness();
    void enter(EngineConnection& db) override;
    void leave(EngineConnection& db) override;

private:
    QString who_, through_;
};

}  // namespace ostrel::store
