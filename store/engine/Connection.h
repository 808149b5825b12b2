#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "store/base/EngineError.h"
#include "store/engine/EngineConnection.h"
#include "store/schema/SqlDialect.h"

namespace ostrel::store {

class EngineStatement;
class SqliteConnection;
class Statement;

// One open handle on a register: a database file (SQLite), or a database on a PostgreSQL server
// when the register's name is a server's (see ServerRegister). Opened shared and writable (or
// read-only for reports); never creates the register. A handle is opened through RegisterOpener,
// which admits only a register with this system's layout; a double-quoted name that matches no
// table or field is an error on every handle. Every failure throws EngineError with a number from
// ErrorNumbers.h.
// Writes are committed when the call returns (no transaction is left open across calls).
// A file's handle follows its file (SqliteConnection); a server's handle connects again after
// the connection was lost.
class Connection {
public:
    // Inspect opens read-only and leaves the file exactly as found: no journal mode is set and the
    // handle never folds a write-ahead log into the file when it closes.
    enum class Access { ReadWrite, ReadOnly, Inspect };
    // Opens a register and admits its layout (RegisterOpener::open): a file's handle opens its
    // file anew through it.
    using Opener = Connection (*)(const QString& path, Access access);

    ~Connection();
    Connection(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection& operator=(Connection&&) = delete;

    const QString& path() const { return path_; }
    const SqlDialect& dialect() const { return dialect_; }
    bool onServer() const { return dialect_.engine() == SqlDialect::Engine::Postgres; }

    // Runs one statement with bound values; returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& values = {});
    // The same for a statement that writes a row by the values bound to it and is run again and
    // again (RowWriter's): on a file it is kept prepared for the next run of the same text, and
    // made again on the file when the handle reopens it, so it may use only what every handle
    // of the register has.
    int executeKept(const QString& sql, const QVariantList& values);
    // The same for an INSERT … RETURNING a row's key: the key the insert gave its row.
    qint64 insertKept(const QString& sql, const QVariantList& values);
    // Runs a reading statement with bound values, handing each row to `row`; on a file it is kept
    // prepared as executeKept's are (for a read run on every move of a form, say).
    void readKept(const QString& sql, const QVariantList& values,
                  const std::function<void(const Statement&)>& row);
    // Runs statements with no values (a script, such as a layout).
    void executeScript(const QString& sql);
    std::unique_ptr<Statement> prepare(const QString& sql);  // cached statements live in callers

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

    // The engine of a register file, for what only a file has (its layout version and stamp,
    // copies, checks and repairs of the file itself); nullptr for a register on a server.
    SqliteConnection* file() const { return file_; }

    // The error of a field rule of the register (a number of ErrorNumbers.h), for the layer's
    // own check of the same rule.
    static EngineError ruleError(int number, const QString& table, const QString& field);

    // Opens the register anew when the handle lost it (see above); throws when it can't.
    void reopenIfLost();
    // Whether the register takes writes through this handle: false for a handle opened for
    // reading, a register file the user may only read, and a server register that grants its
    // user reading only (whose every write is refused before it is sent).
    bool writable() const;
    // The form the user works in now, which a session on a server names beside the program
    // (application_name), for the server's administrator; empty for none.
    static void nameSessions(const QString& form);
    // The form's window went away: the sessions name no form where they named this one, so that
    // what is done next is not put down to it.
    static void forgetSessionForm(const QString& form);

private:
    friend class RegisterOpener;
    // Opens the engine only: RegisterOpener then admits the register's layout.
    Connection(const QString& path, Access access);

    QString path_;
    SqlDialect dialect_;
    std::unique_ptr<EngineConnection> engine_;
    SqliteConnection* file_ = nullptr;  // the engine, for a register file
    // The statements executeKept(), insertKept() and readKept() keep, the most recently made
    // last; let go before the engine.
    std::vector<std::pair<QString, std::unique_ptr<Statement>>> kept_;
    Statement& kept(const QString& sql);
};

// A prepared statement. Values are bound by position from 1; rows are read column by column.
class Statement {
public:
    explicit Statement(std::unique_ptr<EngineStatement> statement);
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
    // A column read without a QVariant (see ColumnCell).
    using Cell = ColumnCell;
    using Type = ColumnCell::Type;
    Cell cell(int column) const;

private:
    std::unique_ptr<EngineStatement> statement_;
};

}  // namespace ostrel::store
