#include "store/audit/AuditChain.h"

#include "store/base/Sha256.h"

namespace ostrel::store {

QByteArray AuditChain::digest(QByteArrayView after) {
    if (after.isEmpty()) return QByteArray();
    return Sha256::of(after).toHex();
}

QByteArray AuditChain::hash(QByteArrayView previous, const Entry& e, QByteArrayView digest) {
    Sha256 sha;
    const QByteArray id = QByteArray::number(e.id), row = QByteArray::number(e.rowKey);
    for (const QByteArrayView part : {previous, QByteArrayView(id), e.at, e.table,
                                      QByteArrayView(row), e.op, e.before, e.who, e.through}) {
        sha.add(part);
        sha.add("\n");
    }
    sha.add(digest);
    return sha.result().toHex();
}

}  // namespace ostrel::store
