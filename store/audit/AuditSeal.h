#pragma once

#include <memory>

namespace ostrel::store {

class EngineConnection;
class EngineStatement;

// Seals, in order, the entries of a register file's audit trail that its triggers left unsealed
// (every entry a write made, by this program or another): each gets its digest and its hash
// chained to the one before. Runs inside the caller's transaction, so that entries and seals are
// written together; throws EngineError. A server seals its entries itself. An AuditSeal keeps
// its statements prepared on its handle for the next sealing.
class AuditSeal {
public:
    explicit AuditSeal(EngineConnection& db);
    ~AuditSeal();
    // Returns the number of entries sealed.
    int sealPending();

    static int sealPending(EngineConnection& db) { return AuditSeal(db).sealPending(); }
    // Whether the trail's last entry is unsealed (one read).
    static bool pending(EngineConnection& db);

private:
    std::unique_ptr<EngineStatement> last_, unsealed_, write_;
};

}  // namespace ostrel::store
