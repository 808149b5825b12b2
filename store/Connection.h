#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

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
class Connection {
public:
    enum class Access { ReadWrite, ReadOnly };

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

private:
    QString path_;
    sqlite3* db_ = nullptr;
};

// A prepared statement. Values are bound by position from 1; rows are read column by column.
class Statement {
public:
    Statement(const Connection& connection, sqlite3_stmt* statement);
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
    qint64 int64(int column) const;

private:
    const Connection& connection_;
    sqlite3_stmt* statement_;
};

}  // namespace ostrel::store
