#include "store/audit/AuditChain.h"

#include <openssl/evp.h>

#include <memory>

namespace ostrel::store {

namespace {

// SHA-256 through OpenSSL, which uses the processor's own instructions where it has them: the
// trail is hashed whole by every verify.
class Sha256 {
public:
    Sha256() : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
        EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr);
    }
    void add(QByteArrayView bytes) { EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()); }
    QByteArray hex() {
        unsigned char sum[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_DigestFinal_ex(context_.get(), sum, &size);
        return QByteArray(reinterpret_cast<const char*>(sum), int(size)).toHex();
    }

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context_;
};

}  // namespace

QByteArray AuditChain::digest(QByteArrayView after) {
    if (after.isEmpty()) return QByteArray();
    Sha256 sha;
    sha.add(after);
    return sha.hex();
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
    return sha.hex();
}

}  // namespace ostrel::store
