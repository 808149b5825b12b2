#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <memory>

namespace ostrel::store {

class EngineStatement;

// What a database engine offers the engine layer: one open handle on a register and the
// statements prepared on it. Connection and Statement stand in front of it for every caller; an
// engine (SQLite for a register file, PostgreSQL for a register on a server) implements it.
// Every failure throws EngineError with a number from ErrorNumbers.h.
class EngineConnection {
public:
    virtual ~EngineConnection() = default;

    virtual std::unique_ptr<EngineStatement> prepare(const QString& sql) = 0;
    virtual void executeScript(const QString& sql) = 0;  // statements with no values
    virtual int changes() const = 0;  // rows changed by the last statement that ran to its end
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Called before a statement or transaction starts: an engine whose handle may have lost its
    // register (a file renamed over, a server connection dropped) opens it again here.
    virtual void reopenIfLost() = 0;
    // Whether the register takes writes through this handle: false for a handle opened for
    // reading, a file the user may only read, and a server user granted reading only.
    virtual bool writable() const = 0;
};

// A column read without a QVariant: its type and its number, or its bytes (a text's UTF-8, a
// blob's bytes), which stay valid until the next step or reset of its statement.
struct ColumnCell {
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView bytes;
};

// A prepared statement. Values are bound by position from 1; rows are read column by column.
class EngineStatement {
public:
    virtual ~EngineStatement() = default;

    virtual void bind(int position, const QVariant& value) = 0;  // null QVariant binds NULL
    virtual bool step() = 0;                                     // true while a row is there
    virtual void reset() = 0;  // ready to run again; bindings cleared
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant value(int column) const = 0;  // NULL reads as a null QVariant
    virtual qint64 int64(int column) const = 0;
    virtual ColumnCell cell(int column) const = 0;
};

}  // namespace ostrel::store
