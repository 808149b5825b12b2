#pragma once

#include <QString>
#include <limits>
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
    // Returns the number of entries sealed. The entries after `ownFrom` (the trail's last entry
    // when the caller's transaction began: they are the caller's own) are sealed as made by
    // `who` through `through`; the others as their triggers wrote them.
    int sealPending(qint64 ownFrom = std::numeric_limits<qint64>::max(), const QString& who = {},
                    const QString& through = {});
    // The number of the trail's last entry; 0 for none.
    qint64 lastEntry();

    static int sealPending(EngineConnection& db) { return AuditSeal(db).sealPending(); }
    // Whether the trail's last entry is unsealed (one read).
    static bool pending(EngineConnection& db);

private:
    std::unique_ptr<EngineStatement> last_, unsealed_, write_, named_, end_;
};

}  // namespace ostrel::store
