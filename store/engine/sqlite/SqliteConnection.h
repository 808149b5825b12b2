#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "store/engine/Connection.h"
#include "store/engine/EngineConnection.h"
#include "store/engine/WriteWitness.h"

struct sqlite3;

namespace ostrel::store {

class SqliteStatement;

// A handle on a register file through SQLite. Opened shared and writable, read-only, or only to
// inspect the file (no journal mode set, and no write-ahead log folded into the file on close);
// never creates the file.
//
// The handle follows its file: at the start of every statement and transaction (within one user
// action, at its first: FileCheckScope) it checks that the file at the path is still the one it
// opened. A file that was renamed over, deleted and put back,
// or that was read-only when the handle opened and is writable now, is opened anew and every
// statement made on this handle is prepared again on the new one (with its bound values), so a
// fault that has cleared needs no restart. A file that is gone is reported as such.
class SqliteConnection final : public EngineConnection {
public:
    SqliteConnection(const QString& path, Connection::Access access);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Once the layout is admitted: the journal and cache settings of a handle that uses the file,
    // and the file's identity from now on; a file found replaced is opened anew through `reopen`.
    void finishOpening(Connection::Opener reopen);
    // How the handle was opened (nullptr before its opening finished): another handle on the
    // same file is opened so.
    Connection::Opener opener() const { return opener_; }

    std::unique_ptr<EngineStatement> prepare(const QString& sql) override;
    void executeScript(const QString& sql) override;
    int changes() const override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void reopenIfLost() override;
    bool writable() const override;

    // What this handle does around its writes from now on (see WriteWitness).
    void setWitness(std::unique_ptr<WriteWitness> witness) { witness_ = std::move(witness); }

    // Whether the file's triggers run on this handle (they do unless turned off): a copy of a
    // register's rows as they are, audit trail and all, is no change of them.
    void setTriggers(bool on);

    // For what only a file has: its stamp, its layout's check, its copies and its repair.
    sqlite3* handle() const { return db_; }
    // An SQLite failure on this handle as an EngineError (see SqliteErrors).
    EngineError error(int resultCode) const;

private:
    friend class SqliteStatement;
    // Before a statement that writes: a transaction of its own when none is open (true), and
    // the witness's entering once per transaction.
    bool startWrite();
    void endWrite(bool ownTransaction, bool succeeded);
    void rememberFile();
    void reopen();

    QString path_;
    QByteArray nativePath_;
    Connection::Access access_;
    Connection::Opener opener_ = nullptr;
    sqlite3* db_ = nullptr;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    bool followsFile_ = false;                  // from the end of the opening on
    quint64 checkedIn_ = 0;                     // the FileCheckScope round of the last check
    std::vector<SqliteStatement*> statements_;  // every live statement made on this handle
    std::unique_ptr<WriteWitness> witness_;
    bool witnessed_ = false;   // the witness entered the open transaction
    bool witnessing_ = false;  // the witness's own statements run
    int changes_ = 0;          // of the last write the handle's user made
};

}  // namespace ostrel::store
