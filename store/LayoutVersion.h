#pragma once

#include <QString>

namespace ostrel::store {

class Connection;

// The layout version kept in the file (PRAGMA user_version). Opening a handle admits a file of the
// current version whose layout is this system's; a file of an earlier version of this system's
// own layout is brought up to date first, after a copy of it is put beside it; anything else is
// refused with an EngineError that names why.
class LayoutVersion {
public:
    static void admit(Connection& db, bool mayWrite);
    // Where the copy of a file of version `version` is kept before it is brought up to date:
    // "ostrel.mdb" -> "ostrel.layout0.mdb" in the same folder.
    static QString copyPath(const QString& path, int version);
    static int of(Connection& db);
};

}  // namespace ostrel::store
