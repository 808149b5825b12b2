#include "store/engine/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "store/base/ErrorNumbers.h"
#include "store/engine/FileCheckScope.h"
#include "store/engine/sqlite/HandleSafety.h"
#include "store/engine/sqlite/SqliteErrors.h"
#include "store/engine/sqlite/SqliteStatement.h"

namespace ostrel::store {

namespace {

constexpr int BusyTimeoutMs = 2000;

}  // namespace

SqliteConnection::SqliteConnection(const QString& path, Connection::Access access)
    : path_(path), nativePath_(QFile::encodeName(path)), access_(access) {
    if (!QFileInfo(path).isFile())
        throw EngineError(errors::FileNotFound,
                          QStringLiteral("The database file %1 was not found.").arg(path));
    // A handle is only ever used from the thread that opened it: SQLite need not lock its own
    // mutex around every call on it.
    const int flags =
        (access == Connection::Access::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) |
        SQLITE_OPEN_NOMUTEX;
    const int rc = HandleSafety::open(path.toUtf8().constData(), &db_, flags);
    if (rc != SQLITE_OK) {
        const EngineError e = db_ ? error(rc) : SqliteErrors::translate(rc, QString(), path);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw e;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    if (access == Connection::Access::Inspect)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A double-quoted name that matches no table or field is an error, never a text.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // A row that names a row of another table names one that is there, and goes with it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
}

void SqliteConnection::finishOpening(Connection::Opener reopen) {
    opener_ = reopen;
    // A handle serves every control of a window: its page cache is sized for all of them.
    if (access_ != Connection::Access::Inspect)
        executeScript(
            QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; PRAGMA "
                           "cache_size = -16384;"));
    rememberFile();
}

void SqliteConnection::rememberFile() {
    struct stat file {};
    if (::stat(nativePath_.constData(), &file) == 0) {
        device_ = quint64(file.st_dev);
        inode_ = quint64(file.st_ino);
        followsFile_ = true;
    }
}

bool SqliteConnection::writable() const {
    // SQLite opens a file the user may only read read-only, whatever was asked for.
    return access_ == Connection::Access::ReadWrite && sqlite3_db_readonly(db_, "main") != 1;
}

void SqliteConnection::reopenIfLost() {
    if (!followsFile_ || !sqlite3_get_autocommit(db_)) return;
    // Within one user action the file is checked once (see FileCheckScope).
    const quint64 round = FileCheckScope::round();
    if (round != 0 && round == checkedIn_) return;
    struct stat file {};
    if (::stat(nativePath_.constData(), &file) != 0) throw SqliteErrors::moved(path_);
    const bool replaced = quint64(file.st_dev) != device_ || quint64(file.st_ino) != inode_;
    const bool writableAgain = access_ == Connection::Access::ReadWrite &&
                               sqlite3_db_readonly(db_, "main") == 1 &&
                               ::access(nativePath_.constData(), W_OK) == 0;
    if (replaced || writableAgain) {
        // A read still under way finishes on the file it began on; the next statement reopens.
        for (const SqliteStatement* s : statements_)
            if (sqlite3_stmt_busy(s->statement_)) return;
        reopen();
    }
    checkedIn_ = round;
}

void SqliteConnection::reopen() {
    // Opened as any handle is (the layout admitted); throws, and keeps this handle, if the file
    // won't open.
    Connection opened = opener_(path_, access_);
    SqliteConnection& fresh = *opened.file();
    std::vector<sqlite3_stmt*> prepared;
    prepared.reserve(statements_.size());
    int rc = SQLITE_OK;
    for (const SqliteStatement* s : statements_) {
        sqlite3_stmt* made = nullptr;
        rc = sqlite3_prepare_v2(fresh.db_, sqlite3_sql(s->statement_), -1, &made, nullptr);
        for (std::size_t i = 0; rc == SQLITE_OK && i < s->bound_.size(); ++i)
            rc = SqliteStatement::bindValue(made, int(i) + 1, s->bound_[i]);
        prepared.push_back(made);
        if (rc != SQLITE_OK) break;
    }
    if (rc != SQLITE_OK) {
        const EngineError e = fresh.error(rc);
        for (sqlite3_stmt* made : prepared) sqlite3_finalize(made);
        throw e;
    }
    for (std::size_t i = 0; i < statements_.size(); ++i) {
        sqlite3_finalize(statements_[i]->statement_);
        statements_[i]->statement_ = prepared[i];
    }
    std::swap(db_, fresh.db_);  // the old handle closes with `opened`
    device_ = fresh.device_;
    inode_ = fresh.inode_;
    followsFile_ = fresh.followsFile_;
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(db_);
}

EngineError SqliteConnection::error(int resultCode) const {
    return SqliteErrors::translate(resultCode, QString::fromUtf8(sqlite3_errmsg(db_)), path_);
}

void SqliteConnection::executeScript(const QString& sql) {
    reopenIfLost();
    HandleSafety::startWork();
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw error(rc);
    if (!witnessing_) changes_ = sqlite3_changes(db_);
}

std::unique_ptr<EngineStatement> SqliteConnection::prepare(const QString& sql) {
    reopenIfLost();
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw error(rc);
    }
    return std::make_unique<SqliteStatement>(*this, statement);
}

int SqliteConnection::changes() const {
    return changes_;
}

void SqliteConnection::begin() {
    executeScript(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteConnection::setTriggers(bool on) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, on ? 1 : 0, nullptr);
}

bool SqliteConnection::startWrite() {
    if (!witness_ || witnessing_) return false;
    const bool own = sqlite3_get_autocommit(db_) != 0;
    if (own) begin();
    if (witnessed_) return own;
    witnessing_ = true;
    try {
        witness_->enter(*this);
    } catch (...) {
        witnessing_ = false;
        if (own) rollback();
        throw;
    }
    witnessing_ = false;
    witnessed_ = true;
    return own;
}

void SqliteConnection::endWrite(bool ownTransaction, bool succeeded) {
    if (!ownTransaction) return;
    if (succeeded)
        commit();
    else
        rollback();
}

void SqliteConnection::commit() {
    HandleSafety::startWork();
    if (witnessed_) {
        witnessing_ = true;
        try {
            witness_->leave(*this);
        } catch (...) {
            witnessing_ = false;
            rollback();
            throw;
        }
        witnessing_ = false;
        witnessed_ = false;
    }
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    const EngineError e = error(rc);
    rollback();
    throw e;
}

void SqliteConnection::rollback() {
    witnessed_ = false;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace ostrel::store
