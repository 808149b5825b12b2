#pragma once

#include <QString>

#include "store/base/EngineError.h"

struct pg_conn;
struct pg_result;

namespace ostrel::store {

// A server's refusal (its SQLSTATE, the constraint, table and field it names) as the engine
// layer's errors, with the same numbers and texts a register file gives for the same fault.
class PostgresErrors {
public:
    // `result` may be null (no answer at all): the connection's own message is used.
    static EngineError of(const pg_result* result, const pg_conn* connection, const QString& name);
    static EngineError unreachable(const QString& name, const QString& why);
    static EngineError loginRefused(const QString& name, const QString& why);
    // A read the user has no grant for.
    static EngineError notReadable(const QString& name, const QString& why);
    // A connection that failed to open: a database the server does not hold is a register that
    // was not found, as a missing file is; anything else leaves the server unreachable.
    static EngineError notConnected(const pg_conn* connection, const QString& name);
};

}  // namespace ostrel::store
