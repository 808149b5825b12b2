// The system's crypto library (libcrypto) for SHA-256, loaded when the program first hashes.

#include <openssl/evp.h>

#include "app/lazy/LazyLibrary.h"

namespace {
// Calls to these digest functions anywhere in the program reach the definitions below, which share
// this one object and forward to the real library's functions. Its constexpr constructor only
// stores the name, so the object is ready before any dynamic initializer runs and nothing is
// loaded until a first call.
ostrel::app::LazyLibrary crypto("libcrypto.so.3");
}

extern "C" {
// clang-format off
OSTREL_LAZY_FUNCTION(crypto, EVP_MD_CTX*, EVP_MD_CTX_new, (void), ())
OSTREL_LAZY_FUNCTION(crypto, void, EVP_MD_CTX_free, (EVP_MD_CTX* c), (c))
OSTREL_LAZY_FUNCTION(crypto, const EVP_MD*, EVP_sha256, (void), ())
OSTREL_LAZY_FUNCTION(crypto, int, EVP_DigestInit_ex, (EVP_MD_CTX* c, const EVP_MD* t, ENGINE* e), (c, t, e))
OSTREL_LAZY_FUNCTION(crypto, int, EVP_DigestUpdate, (EVP_MD_CTX* c, const void* d, size_t n), (c, d, n))
OSTREL_LAZY_FUNCTION(crypto, int, EVP_DigestFinal_ex, (EVP_MD_CTX* c, unsigned char* m, unsigned int* s), (c, m, s))
OSTREL_LAZY_FUNCTION(crypto, EVP_MD*, EVP_MD_fetch, (OSSL_LIB_CTX* x, const char* a, const char* p), (x, a, p))
OSTREL_LAZY_FUNCTION(crypto, int, EVP_DigestInit_ex2, (EVP_MD_CTX* c, const EVP_MD* t, const OSSL_PARAM* p), (c, t, p))
// clang-format on
}
