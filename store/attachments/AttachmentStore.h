#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "store/attachments/AttachmentInfo.h"

class QIODevice;

namespace ostrel::store {

class Connection;

// Files kept inside the register, on a file and on a server alike: one row of facts in
// `attachments` and the bytes in rows of `attachmentchunks` of at most ChunkBytes each, so that
// a large file is streamed to and from the engine a chunk at a time and never held whole in
// memory. An attachment is never changed once stored (a new version is a new attachment).
class AttachmentStore {
public:
    static constexpr qint64 MaxBytes = 50 * 1024 * 1024;
    // The audit trail enters each chunk row as hex text, twice its size, and the register's
    // engine makes several copies of that text while it writes the entry: chunks of 256 KiB
    // keep a 50 MB file's add within its size in memory (1 MiB chunks took 1.4 times it), and
    // larger chunks save no time, which goes by the byte.
    static constexpr qint64 ChunkBytes = 256 * 1024;

    // Stores the file as an attachment of the item, or of the history row when historyId is not
    // 0, in one transaction: all of it or, after any fault, nothing. The SHA-256 is of the bytes
    // handed to the engine, and what the register holds must match the file's size and chunks
    // before it is committed.
    // Throws AttachmentError (or the engine's EngineError); returns the new attachment's id.
    static qint64 add(Connection& db, qint64 itemId, qint64 historyId, const QString& filePath,
                      const QString& addedBy, const QDateTime& addedAt);

    static std::vector<AttachmentInfo> ofItem(Connection& db, qint64 itemId);  // its own only
    static std::vector<AttachmentInfo> ofHistory(Connection& db, qint64 historyId);
    static AttachmentInfo info(Connection& db, qint64 id);  // throws when there is none

    // Streams the stored bytes to out while hashing them. False when they don't match their
    // size and SHA-256 (out then holds what was read); throws when out can't be written.
    static bool copyTo(Connection& db, qint64 id, QIODevice& out);
    // Whether the stored bytes still match their size and SHA-256.
    static bool isSound(Connection& db, qint64 id);
    // Writes the stored bytes to a file of that name, unchanged, replacing it only once all of
    // them are written; throws AttachmentError::damaged, writing nothing, for damaged bytes.
    static void saveAs(Connection& db, qint64 id, const QString& filePath);
    // The attachments of the register whose bytes no longer match, in the order they were added.
    static std::vector<AttachmentInfo> damaged(Connection& db);
};

}  // namespace ostrel::store
