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
    // The trail's last entry: its number (0 for none) and its hash (empty while it is unsealed).
    struct Head {
        qint64 id = 0;
        QByteArray hash;
        bool sealed() const { return id == 0 || !hash.isEmpty(); }
    };
    Head head();
    // Seals the entries after `from`, a sealed head read in the caller's transaction: every entry
    // after it is the caller's own, sealed as made by `who` through `through`, the chain
    // going on from its hash (no read of the trail's end).
    int sealOwn(const Head& from, const QString& who, const QString& through);

    static int sealPending(EngineConnection& db) { return AuditSeal(db).sealPending(); }
    // Whether the trail's last entry is unsealed (one read).
    static bool pending(EngineConnection& db);

private:
    int sealAfter(qint64 after, QByteArray previous, qint64 ownFrom, const QString& who,
                  const QString& through);

    std::unique_ptr<EngineStatement> last_, unsealed_, write_, named_, head_;
};

}  // namespace ostrel::store
