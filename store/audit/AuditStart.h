#pragma once

namespace ostrel::store {

class Connection;

// Starts the audit trail of a register whose rows were written before it had one: one insert
// entry for every row of every table, sealed, so that the trail explains the register from then
// on. Runs in the caller's transaction (the layout's upgrade); throws EngineError.
class AuditStart {
public:
    static void run(Connection& db);
};

}  // namespace ostrel::store
