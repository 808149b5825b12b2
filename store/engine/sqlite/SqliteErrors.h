#pragma once

#include <QString>

#include "store/base/EngineError.h"

namespace ostrel::store {

// SQLite's result codes and messages on a register file, as the engine layer's errors: a rule's
// constraint names the rule and its field, and a refused write says whether the file, its folder
// or its disk is at fault.
class SqliteErrors {
public:
    static EngineError translate(int resultCode, const QString& message, const QString& path);
    // The file a handle had open is no longer at its path.
    static EngineError moved(const QString& path);
};

}  // namespace ostrel::store
