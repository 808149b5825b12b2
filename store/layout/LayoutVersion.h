#pragma once

#include <QString>
#include <optional>

namespace ostrel::store {

class Connection;

// The layout version kept in the file (PRAGMA user_version). Opening a handle (RegisterOpener)
// admits a file of the current version whose layout is this system's; a file of an earlier version
// of this system's own layout is brought up to date first, after a copy of it is put beside it;
// anything else is refused with an EngineError that names why.
class LayoutVersion {
public:
    // How a file of an earlier version is brought up to date: by this handle, by a writable one
    // opened for it (a read-only handle), or not at all (a handle that only inspects the file,
    // which then reads it as it is).
    enum class Upgrade { Here, ByAWriter, Never };
    // `db` is a register file's handle, just opened by its engine.
    static void admit(Connection& db, Upgrade upgrade);
    // Where the copy of a file of version `version` is kept before it is brought up to date:
    // "ostrel.mdb" -> "ostrel.layout0.mdb" in the same folder.
    static QString copyPath(const QString& path, int version);
    static int of(Connection& db);
    // Read without changing the file; nullopt when it can't be opened as a database.
    static std::optional<int> of(const QString& path);
    static QString engineVersion();  // the SQLite library's version
};

}  // namespace ostrel::store
