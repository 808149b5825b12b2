#pragma once

#include <QString>

#include "store/engine/Connection.h"

namespace ostrel::store {

// Opens a register as every user of it must: the engine opens it, then its layout is admitted
// (LayoutVersion for a file, which brings a file of an earlier layout up to date where the handle
// may, PostgresLayout for a server), and only then does a file's handle take its settings and
// start following its file. Throws EngineError when the register can't be opened or its layout is
// not this system's.
class RegisterOpener {
public:
    static Connection open(const QString& path,
                           Connection::Access access = Connection::Access::ReadWrite);
};

}  // namespace ostrel::store
