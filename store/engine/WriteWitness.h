#pragma once

namespace ostrel::store {

class EngineConnection;

// What a register file's handle does around its own writes, so that the register's rules can
// know what only the program knows (the audit trail's who and through what). A handle that has
// one makes every statement that writes part of a transaction: `enter` runs in it before the
// transaction's first write, `leave` as its last step before the commit. Neither runs for the
// witness's own statements. A failure of either undoes the transaction.
class WriteWitness {
public:
    virtual ~WriteWitness() = default;
    virtual void enter(EngineConnection& db) = 0;
    virtual void leave(EngineConnection& db) = 0;
};

}  // namespace ostrel::store
