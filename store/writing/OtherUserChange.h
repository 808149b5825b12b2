#pragma once

#include "store/base/EngineError.h"

namespace ostrel::store {

// What a user is told when another user wrote or deleted a row between its reading and the
// writing of their own change: nothing of theirs was stored.
class OtherUserChange {
public:
    static EngineError changed();
    static EngineError deleted();
    static bool is(const EngineError& error);
};

}  // namespace ostrel::store
