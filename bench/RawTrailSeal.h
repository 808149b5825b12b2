#pragma once

// What a plain program writing a register file must do for the same result as the program's
// writes: seal, in the transaction of its writes, the audit trail's entries its statements made
// the file's triggers write. Before its first write it reads the trail's last entry (its number
// and hash: the head of the chain); before COMMIT it reads the entries after it, computes each
// one's digest (SHA-256 of `after`) and its hash chained to the one before (SHA-256 of the
// previous hash, the entry's number and fields, one line each, and the digest), with OpenSSL,
// and writes them with who and through what, statements kept prepared.

#include <openssl/evp.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ostrel::bench {

class RawTrailSeal {
public:
    RawTrailSeal(sqlite3* db, std::string who, std::string through)
        : db_(db),
          who_(std::move(who)),
          through_(std::move(through)),
          sha_(EVP_MD_fetch(nullptr, "SHA256", nullptr)),
          context_(EVP_MD_CTX_new()) {
        prepare(&head_, "select id, hash from audittrail order by id desc limit 1");
        prepare(&entries_,
                "select id, at, tablename, rowkey, op, before, after from audittrail where id > "
                "? order by id");
        prepare(&write_,
                "update audittrail set digest = ?, hash = ?, who = ?, through = ? where id = ?");
    }
    ~RawTrailSeal() {
        for (sqlite3_stmt* st : {head_, entries_, write_}) sqlite3_finalize(st);
        EVP_MD_CTX_free(context_);
        EVP_MD_free(sha_);
    }
    RawTrailSeal(const RawTrailSeal&) = delete;
    RawTrailSeal& operator=(const RawTrailSeal&) = delete;

    // In the transaction, before its first write.
    void begin() {
        last_ = 0;
        previous_.clear();
        if (sqlite3_step(head_) == SQLITE_ROW) {
            last_ = sqlite3_column_int64(head_, 0);
            previous_ = text(head_, 1);
        }
        sqlite3_reset(head_);
        // Entries another program left unsealed are not this program's to seal as its own.
        if (last_ > 0 && previous_.empty()) {
            std::fprintf(stderr, "the trail's last entry is not sealed\n");
            std::exit(1);
        }
    }

    // In the transaction, after its last write and before COMMIT.
    void seal() {
        sqlite3_bind_int64(entries_, 1, last_);
        int rc;
        while ((rc = sqlite3_step(entries_)) == SQLITE_ROW) {
            const sqlite3_int64 id = sqlite3_column_int64(entries_, 0);
            const std::string after = text(entries_, 6);
            const std::string digest = after.empty() ? std::string() : hex(after);
            const std::string line = previous_ + '\n' + std::to_string(id) + '\n' +
                                     text(entries_, 1) + '\n' + text(entries_, 2) + '\n' +
                                     std::to_string(sqlite3_column_int64(entries_, 3)) + '\n' +
                                     text(entries_, 4) + '\n' + text(entries_, 5) + '\n' + who_ +
                                     '\n' + through_ + '\n' + digest;
            previous_ = hex(line);
            sqlite3_bind_text(write_, 1, digest.data(), int(digest.size()), SQLITE_STATIC);
            sqlite3_bind_text(write_, 2, previous_.data(), int(previous_.size()), SQLITE_STATIC);
            sqlite3_bind_text(write_, 3, who_.data(), int(who_.size()), SQLITE_STATIC);
            sqlite3_bind_text(write_, 4, through_.data(), int(through_.size()), SQLITE_STATIC);
            sqlite3_bind_int64(write_, 5, id);
            if (sqlite3_step(write_) != SQLITE_DONE) fail();
            sqlite3_reset(write_);
            last_ = id;
        }
        if (rc != SQLITE_DONE) fail();
        sqlite3_reset(entries_);
    }

private:
    void prepare(sqlite3_stmt** st, const char* sql) {
        if (sqlite3_prepare_v2(db_, sql, -1, st, nullptr) != SQLITE_OK) fail();
    }
    [[noreturn]] void fail() const {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db_));
        std::exit(1);
    }
    static std::string text(sqlite3_stmt* st, int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        return bytes ? std::string(bytes, std::size_t(sqlite3_column_bytes(st, column)))
                     : std::string();
    }
    // The SHA-256 of `bytes` as lowercase hex.
    std::string hex(const std::string& bytes) {
        unsigned char hash[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestInit_ex2(context_, sha_, nullptr);
        EVP_DigestUpdate(context_, bytes.data(), bytes.size());
        EVP_DigestFinal_ex(context_, hash, &length);
        static const char digits[] = "0123456789abcdef";
        std::string out(2 * length, '0');
        for (unsigned int i = 0; i < length; ++i) {
            out[2 * i] = digits[hash[i] >> 4];
            out[2 * i + 1] = digits[hash[i] & 15];
        }
        return out;
    }

    sqlite3* db_;
    std::string who_, through_;
    EVP_MD* sha_;
    EVP_MD_CTX* context_;
    sqlite3_stmt *head_ = nullptr, *entries_ = nullptr, *write_ = nullptr;
    sqlite3_int64 last_ = 0;
    std::string previous_;
};

}  // namespace ostrel::bench
