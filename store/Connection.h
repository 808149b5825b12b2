#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

#include "store/EngineError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ostrel::store {

class Statement;

// One open handle on the database file. Opened shared and writable (or read-only for reports);
// never creates the file. Opening admits only a file with this system's layout (LayoutVersion),
// and a double-quoted name that matches no table or field is an error on every handle. Every
// failure throws EngineError with a number from ErrorNumbers.h.
// Writes are committed when the call returns (no transaction is left open across calls).
//
// The handle follows its file: at the start of every statement and transaction it checks that the
// file at the path is still the one it opened. A file that was renamed over, deleted and put back,
// or that was read-only when the handle opened and is writable now, is opened anew and every
// statement made on this handle is prepared again on the new one (with its bound values), so a
// fault that has cleared needs no restart. A file that is gone is reported as such.
class Connection {
public:
    // Inspect opens read-only and leaves the file exactly as found: no journal mode is set and the
    // handle never folds a write-ahead log into the file when it closes.
    enum class Access { ReadWrite, ReadOnly, Inspect };

    Connection(const QString& path, Access access = Access::ReadWrite);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return path_; }

    // Runs one statement with bound values; returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& values = {});
    // Runs statements with no values (a script, such as a layout).
    void executeScript(const QString& sql);
    std::unique_ptr<Statement> prepare(const QString& sql);  // cached statements live in callers
    qint64 lastInsertRowId() const;

    // Runs fn inside one transaction: all of it is committed, or none of it.
    template <typename Fn>
    void transaction(Fn&& fn) {
        begin();
        try {
            fn();
        } catch (...) {
            rollback();
            throw;
        }
        commit();
    }
    void begin();
    void commit();
    void rollback();

    sqlite3* handle() const { return db_; }

    // Turns an SQLite failure on this handle into an EngineError (constraint names map to the
    // rule's number and a text naming the field).
    [[noreturn]] void raise(int resultCode) const;
    // The same translation, as a value: for callers that must clean up before throwing.
    EngineError error(int resultCode) const;
    static EngineError translate(int resultCode, const QString& message, const QString& path);
    // The error of a field rule of the file (a number of ErrorNumbers.h), for the layer's own
    // check of the same rule.
    static EngineError ruleError(int number, const QString& table, const QString& field);

    // Reopens the file when it is no longer the one the handle opened (see above). Throws when the
    // file is gone or can't be opened; inside a transaction, or while a read is under way, the
    // handle is kept as it is.
    void checkFile();

private:
    friend class Statement;
    void rememberFile();
    void reopen();

    QString path_;
    QByteArray nativePath_;
    Access access_;
    sqlite3* db_ = nullptr;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    bool followsFile_ = false;            // from the end of the opening on
    std::vector<Statement*> statements_;  // every live statement made on this handle
};

// A prepared statement. Values are bound by position from 1; rows are read column by column.
class Statement {
public:
    Statement(Connection& connection, sqlite3_stmt* statement);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int position, const QVariant& value);  // null QVariant binds NULL
    void bindAll(const QVariantList& values);        // positions 1..n
    bool step();                                     // true while a row is there
    void reset();                                    // ready to run again; bindings cleared
    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;  // NULL reads as a null QVariant
    // The value when it is text, as the engine's UTF-8 bytes, valid until the next step or reset;
    // a null view for any other kind of value (NULL included).
    QByteArrayView textBytes(int column) const;
    qint64 int64(int column) const;

private:
    friend class Connection;
    void startUse();  // the first bind or step since the statement was made or reset
    int bindValue(sqlite3_stmt* statement, int position, const QVariant& value) const;

    Connection& connection_;
    sqlite3_stmt* statement_;
    std::vector<QVariant> bound_;  // by position from 1, carried over when the file is reopened
    bool inUse_ = false;
};

}  // namespace ostrel::store
