/*
 * Keeps files in the database as one row of details plus numbered chunks of bytes, and reads them
 * back against the stored length and SHA-256. Adding a file runs in one transaction: the details
 * row comes first because the chunks need its id, and the hash is filled in once the bytes have
 * passed through. Reading goes the other way: the details are looked up, the chunks are streamed
 * in order to a sink, and the result is compared with the details. Copying, saving and checking
 * share that path and differ in the sink.
 */
#include "store/attachments/AttachmentStore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <algorithm>
#include <memory>

#include "store/attachments/AttachmentErrors.h"
#include "store/engine/Connection.h"

namespace ostrel::store {

namespace {

// readInfos takes these columns by position, so their order must stay that of its initializer. The
// coalesce gives 0 for an attachment with no history link.
const char* const InfoColumns =
    "a.id, a.itemid, coalesce(h.historyid, 0), a.name, a.size, a.type, a.sha256, a.addedat, "
    "a.addedby";

// The LEFT JOIN keeps attachments without a history link. The condition goes into the SQL as text,
// so values belong in its ? marks.
QString infoSelect(const QString& where) {
    return QString(
               "SELECT %1 FROM attachments a LEFT JOIN historyattachments h ON h.attachmentid = "
               "a.id WHERE %2 ORDER BY a.id")
        .arg(QLatin1String(InfoColumns), where);
}

std::vector<AttachmentInfo> readInfos(Connection& db, const QString& sql,
                                      const QVariantList& values) {
    auto st = db.prepare(sql);
    st->bindAll(values);
    std::vector<AttachmentInfo> infos;
    while (st->step())
        infos.push_back({st->int64(0), st->int64(1), st->int64(2), st->value(3).toString(),
                         st->int64(4), st->value(5).toString(), st->value(6).toString(),
                         st->value(7).toString(), st->value(8).toString()});
    return infos;
}

// The hash and length of the stored bytes, read a chunk at a time, one statement a chunk (a
// server hands over the whole result of a statement at once); each chunk is handed to sink
// (which may throw) before the next is read.
template <typename Sink>
std::pair<QByteArray, qint64> streamChunks(Connection& db, qint64 id, Sink&& sink) {
    auto st = db.prepare("SELECT bytes FROM attachmentchunks WHERE attachmentid = ? AND seq = ?");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 length = 0;
    // Chunks are numbered from 0 without gaps, so the first number not found ends the read. A
    // chunk lost in the middle therefore cuts the length short, and matches then fails.
    for (qint64 seq = 0;; ++seq) {
        st->bindAll({id, seq});
        if (!st->step()) break;
        const Statement::Cell cell = st->cell(0);
        hash.addData(cell.bytes);
        length += cell.bytes.size();
        sink(cell.bytes);
        st->reset();
    }
    return {hash.result().toHex(), length};
}

// The hash is compared as text, which works because toHex writes lower case both here and when the
// file was added.
bool matches(const AttachmentInfo& info, const std::pair<QByteArray, qint64>& read) {
    return read.second == info.size && QString::fromLatin1(read.first) == info.sha256;
}

}  // namespace

qint64 AttachmentStore::add(Connection& db, qint64 itemId, qint64 historyId,
                            const QString& filePath, const QString& addedBy,
                            const QDateTime& addedAt) {
    const QFileInfo fileInfo(filePath);
    if (!fileInfo.isFile()) throw AttachmentError::unreadable(filePath);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) throw AttachmentError::unreadable(filePath);
    // Taken once, this size is what the bytes read and the bytes stored are later held against.
    const qint64 size = file.size();
    if (size > MaxBytes) throw AttachmentError::tooLarge(filePath, MaxBytes);
    QMimeDatabase mimes;
    // Peeking leaves the read position at the start, so the loop below still stores and hashes
    // these first bytes.
    const QString type =
        mimes.mimeTypeForFileNameAndData(fileInfo.fileName(), file.peek(4096)).name();

    qint64 id = 0;
    db.transaction([&] {
        db.execute(
            "INSERT INTO attachments (itemid, name, size, type, sha256, addedat, addedby) "
            "VALUES (?, ?, ?, ?, '', ?, ?)",
            {itemId, fileInfo.fileName(), size, type, addedAt.toString(Qt::ISODate), addedBy});
        id = db.lastInsertRowId();
        // A historyId of 0 means the attachment is the item's own and gets no link row.
        if (historyId != 0)
            db.execute("INSERT INTO historyattachments (historyid, attachmentid) VALUES (?, ?)",
                       {historyId, id});
        auto insertChunk =
            db.prepare("INSERT INTO attachmentchunks (attachmentid, seq, bytes) VALUES (?, ?, ?)");
        QCryptographicHash hash(QCryptographicHash::Sha256);
        qint64 read = 0;
        for (qint64 seq = 0;; ++seq) {
            const QByteArray chunk = file.read(ChunkBytes);
            // An empty read is either a failure or the end of the file. Only an empty file's first
            // read falls through, to store its one empty chunk; a file that had a size but now
            // yields nothing breaks out and fails the size check below.
            if (chunk.isEmpty()) {
                if (file.error() != QFile::NoError) throw AttachmentError::vanished(filePath);
                if (seq > 0 || size > 0) break;
            }
            hash.addData(chunk);
            read += chunk.size();
            // A file that grows while being read is given up here, so no more than the size
            // checked against MaxBytes is ever stored.
            if (read > size) throw AttachmentError::vanished(filePath);
            insertChunk->bindAll({id, seq, chunk});
            insertChunk->step();
            insertChunk->reset();
            if (chunk.isEmpty()) break;  // an empty file keeps one empty chunk
        }
        // Catches a file that shrank, which the check in the loop can't see.
        if (read != size || !QFileInfo::exists(filePath)) throw AttachmentError::vanished(filePath);
        const QString sha256 = QString::fromLatin1(hash.result().toHex());
        db.execute("UPDATE attachments SET sha256 = ? WHERE id = ?", {sha256, id});
        // The register holds as many bytes as the file did, in the chunks written, or nothing is
        // kept. (The hash is of the very bytes handed to the engine; reading them back to hash
        // them again would double the cost of a large file.)
        auto stored = db.prepare(
            "SELECT count(*), coalesce(sum(length(bytes)), 0) FROM attachmentchunks WHERE "
            "attachmentid = ?");
        stored->bind(1, id);
        // The chunk count is the size divided by ChunkBytes, rounded up: 2 * ChunkBytes + 1 bytes
        // need 3 chunks, and 0 bytes count as 1. This relies on each read but the last filling a
        // whole chunk.
        if (!stored->step() || stored->int64(1) != size ||
            stored->int64(0) != std::max<qint64>(1, (size + ChunkBytes - 1) / ChunkBytes))
            throw AttachmentError::damaged(fileInfo.fileName());
    });
    return id;
}

// An attachment linked to a history row is left out here, though it carries the same item id;
// ofHistory lists it.
std::vector<AttachmentInfo> AttachmentStore::ofItem(Connection& db, qint64 itemId) {
    return readInfos(db, infoSelect("a.itemid = ? AND h.historyid IS NULL"), {itemId});
}

std::vector<AttachmentInfo> AttachmentStore::ofHistory(Connection& db, qint64 historyId) {
    return readInfos(db, infoSelect("h.historyid = ?"), {historyId});
}

AttachmentInfo AttachmentStore::info(Connection& db, qint64 id) {
    const auto infos = readInfos(db, infoSelect("a.id = ?"), {id});
    if (infos.empty()) throw AttachmentError::noAttachment();
    return infos.front();
}

// False means the bytes don't match their details, but by then they have all been written to out,
// so the caller must discard them. A short write throws instead.
bool AttachmentStore::copyTo(Connection& db, qint64 id, QIODevice& out) {
    const AttachmentInfo attachment = info(db, id);
    return matches(attachment, streamChunks(db, id, [&](QByteArrayView bytes) {
                       if (out.write(bytes.data(), bytes.size()) != bytes.size())
                           throw AttachmentError::notWritten(out.objectName());
                   }));
}

// Reads all the chunks with a sink that drops them, so the cost grows with the attachment's size.
bool AttachmentStore::isSound(Connection& db, qint64 id) {
    return matches(info(db, id), streamChunks(db, id, [](QByteArrayView) {}));
}

void AttachmentStore::saveAs(Connection& db, qint64 id, const QString& filePath) {
    const AttachmentInfo attachment = info(db, id);
    // QSaveFile writes to a temporary file and replaces filePath only on commit, so a failure on
    // the way leaves an existing file there untouched.
    QSaveFile out(filePath);
    // copyTo names its device by objectName when a write fails, so the path is put there.
    out.setObjectName(filePath);
    if (!out.open(QIODevice::WriteOnly)) throw AttachmentError::notWritten(filePath);
    if (!copyTo(db, id, out)) {
        out.cancelWriting();
        throw AttachmentError::damaged(attachment.name);
    }
    if (!out.commit()) throw AttachmentError::notWritten(filePath);
}

std::vector<AttachmentInfo> AttachmentStore::damaged(Connection& db) {
    std::vector<AttachmentInfo> found;
    // The condition is always true, so this reads the bytes of the whole register, one attachment
    // at a time.
    for (const AttachmentInfo& a : readInfos(db, infoSelect("1 = 1"), {}))
        if (!matches(a, streamChunks(db, a.id, [](QByteArrayView) {}))) found.push_back(a);
    return found;
}

}  // namespace ostrel::store
