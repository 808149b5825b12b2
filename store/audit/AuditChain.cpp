#include "store/audit/AuditChain.h"

#include <QCryptographicHash>

namespace ostrel::store {

QByteArray AuditChain::digest(QByteArrayView after) {
    if (after.isEmpty()) return QByteArray();
    return QCryptographicHash::hash(after, QCryptographicHash::Sha256).toHex();
}

QByteArray AuditChain::hash(QByteArrayView previous, const Entry& e, QByteArrayView digest) {
    QCryptographicHash sha(QCryptographicHash::Sha256);
    const QByteArray id = QByteArray::number(e.id), row = QByteArray::number(e.rowKey);
    for (const QByteArrayView part : {previous, QByteArrayView(id), e.at, e.table,
                                      QByteArrayView(row), e.op, e.before, e.who, e.through}) {
        sha.addData(part);
        sha.addData("\n");
    }
    sha.addData(digest);
    return sha.result().toHex();
}

}  // namespace ostrel::store
