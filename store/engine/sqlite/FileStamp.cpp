#include "store/engine/sqlite/FileStamp.h"

#include <sqlite3.h>

#include <sys/stat.h>

namespace ostrel::store {

namespace {

constexpr int HeaderSize = 100;

quint32 bigEndian(const unsigned char* bytes) {
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 |
           quint32(bytes[3]);
}

}  // namespace

std::optional<FileStamp> FileStamp::of(sqlite3* db) {
    if (!db) return std::nullopt;
    const char* name = sqlite3_db_filename(db, "main");
    struct stat status {};
    if (!name || !*name || ::stat(name, &status) != 0) return std::nullopt;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return std::nullopt;
    unsigned char header[HeaderSize] = {};
    if (file->pMethods->xRead(file, header, HeaderSize, 0) != SQLITE_OK) return std::nullopt;
    // Read and write versions 2: the file is in write-ahead-log mode.
    if (header[18] == 2 || header[19] == 2) return std::nullopt;
    FileStamp stamp;
    stamp.path = QString::fromUtf8(name);
    stamp.device = quint64(status.st_dev);
    stamp.inode = quint64(status.st_ino);
    stamp.changes = bigEndian(header + 24);
    stamp.pages = bigEndian(header + 28);
    stamp.schema = bigEndian(header + 40);
    return stamp;
}

}  // namespace ostrel::store
