#include "store/base/Sha256.h"

#include <openssl/evp.h>

#include <new>

namespace ostrel::store {

namespace {

// The library's SHA-256, looked up once: looking it up for every hash costs as much as hashing
// a few hundred bytes (an audit entry).
const EVP_MD* sha256() {
    static EVP_MD* const md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return md;
}

}  // namespace

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
    if (!context_ || !sha256() || EVP_DigestInit_ex2(context_, sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(context_);
        throw std::bad_alloc();
    }
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(context_);
}

void Sha256::add(QByteArrayView bytes) {
    if (!bytes.isEmpty()) EVP_DigestUpdate(context_, bytes.data(), std::size_t(bytes.size()));
}

QByteArray Sha256::result() {
    QByteArray hash(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_, reinterpret_cast<unsigned char*>(hash.data()), &length);
    hash.truncate(int(length));
    return hash;
}

QByteArray Sha256::of(QByteArrayView bytes) {
    Sha256 hash;
    hash.add(bytes);
    return hash.result();
}

}  // namespace ostrel::store
