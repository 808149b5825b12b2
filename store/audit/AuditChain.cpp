/*
 * Seals audit entries with SHA-256 in hex. The caller takes the digest of the after state first
 * and passes it to hash() with the hash of the entry before, so each hash depends on the whole
 * chain up to it.
 */
#include "store/audit/AuditChain.h"

#include <charconv>

#include "store/base/Sha256.h"

namespace ostrel::store {

namespace {

QByteArray hex(const QByteArray& hash) {
    static const char digits[] = "0123456789abcdef";
    QByteArray out(2 * hash.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < hash.size(); ++i) {
        // Read as unsigned so that a byte such as 0xAF indexes digits at 10 and 15 ("af") instead
        // of going negative.
        const auto byte = static_cast<unsigned char>(hash[i]);
        out[2 * i] = digits[byte >> 4];
        out[2 * i + 1] = digits[byte & 15];
    }
    return out;
}

// A number as decimal digits, in `buffer`.
QByteArrayView decimal(qint64 n, char (&buffer)[24]) {
    // to_chars writes no terminator, so the view's length comes from the end pointer; the view is
    // valid only as long as the caller's buffer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    return QByteArrayView(buffer, end - buffer);
}

}  // namespace

QByteArray AuditChain::digest(QByteArrayView after) {
    if (after.isEmpty()) return QByteArray();
    return hex(Sha256::of(after));
}

QByteArray AuditChain::hash(QByteArrayView previous, const Entry& e, QByteArrayView digest) {
    Sha256 sha;
    // One buffer for each number, because both views are in the list at the same time.
    char id[24], row[24];
    for (const QByteArrayView part : {previous, decimal(e.id, id), e.at, e.table,
                                      decimal(e.rowKey, row), e.op, e.before, e.who, e.through}) {
        sha.add(part);
        sha.add("\n");
    }
    sha.add(digest);
    return hex(sha.result());
}

}  // namespace ostrel::store
