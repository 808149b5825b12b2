#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ostrel::store {

// What an entry of the audit trail is sealed with: the digest of the row's state after the
// change (SHA-256 of `after`, empty for a delete) and the entry's hash, chained to the hash of
// the entry before it: SHA-256 of the previous hash, the entry's number and each of its fields
// (`after` by its digest, which stands for it), one line each. Both as lowercase hex, as a
// server's sealing writes them.
class AuditChain {
public:
    struct Entry {
        qint64 id = 0;
        QByteArrayView at, table;
        qint64 rowKey = 0;
        QByteArrayView op, before, after, who, through;
    };
    static QByteArray digest(QByteArrayView after);
    static QByteArray hash(QByteArrayView previous, const Entry& entry, QByteArrayView digest);
};

}  // namespace ostrel::store
