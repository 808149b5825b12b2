#pragma once

#include <QByteArray>
#include <QByteArrayView>

struct evp_md_ctx_st;

namespace ostrel::store {

// The SHA-256 of bytes handed over in parts, by the system's crypto library, which uses the
// processor's own SHA instructions where it has them (several times the speed of a portable
// implementation on a file of many megabytes).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(QByteArrayView bytes);
    QByteArray result();  // the 32 bytes of the hash; the hash can't be added to after
    static QByteArray of(QByteArrayView bytes);

private:
    evp_md_ctx_st* context_;
};

}  // namespace ostrel::store
