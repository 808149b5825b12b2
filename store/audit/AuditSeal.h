#pragma once

namespace ostrel::store {

class EngineConnection;

// Seals, in order, the entries of a register file's audit trail that its triggers left unsealed
// (every entry a write made, by this program or another): each gets its digest and its hash
// chained to the one before. Runs inside the caller's transaction, so that entries and seals are
// written together; throws EngineError. A server seals its entries itself.
class AuditSeal {
public:
    // Returns the number of entries sealed.
    static int sealPending(EngineConnection& db);
    // Whether the trail's last entry is unsealed (one read).
    static bool pending(EngineConnection& db);
};

}  // namespace ostrel::store
