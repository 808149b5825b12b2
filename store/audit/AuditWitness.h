#pragma once

#include <QString>
#include <memory>

#include "store/audit/AuditSeal.h"
#include "store/engine/WriteWitness.h"

namespace ostrel::store {

// The program's part in a register file's audit trail: before a transaction's first write it
// notes the trail's last entry, its number and hash (one read: the transaction holds the file's
// write lock, so every entry after it is this program's); before the commit it seals the entries
// written, chained on from that hash, naming who and through what (ProgramIdentity) in its own
// and in no other: another program's write is never taken for this program's.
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
    std::unique_ptr<AuditSeal> seal_;
    AuditSeal::Head head_;  // the trail's last entry as the transaction began
};

}  // namespace ostrel::store
