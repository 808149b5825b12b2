/*
 * Reads a file's user_version through a read-only SQLite handle of its own, with an empty result
 * on failure.
 */
#include "store/LayoutVersion.h"

#include <sqlite3.h>

namespace ostrel::store {

std::optional<int> LayoutVersion::of(const QString& path) {
    sqlite3* db = nullptr;
    std::optional<int> version;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            version = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    // Needed after a failed open too, since SQLite can still hand back a handle; closing null does
    // nothing.
    sqlite3_close_v2(db);
    return version;
}

QString LayoutVersion::engineVersion() {
    return QString::fromLatin1(sqlite3_libversion());
}

}  // namespace ostrel::store
