#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

struct sqlite3;

namespace ostrel::store {

// A register file's state as its header gives it: the change counter that every commit through
// the engine moves (by this program or any other), the size in pages and the schema cookie, with
// the file's device and inode. A file whose stamp has not moved holds what it held when the stamp
// was taken. A file in write-ahead-log mode has no stamp: its commits leave the header as it is.
struct FileStamp {
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    quint32 changes = 0;
    quint32 pages = 0;
    quint32 schema = 0;

    bool operator==(const FileStamp&) const = default;

    // Read through the handle's own file (another descriptor on it, once closed, would drop the
    // handle's locks); the caller holds a read transaction, so that no commit falls between the
    // stamp and what the caller reads.
    static std::optional<FileStamp> of(sqlite3* db);
};

}  // namespace ostrel::store
