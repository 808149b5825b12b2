#pragma once

#include <QByteArray>
#include <QString>

#include "store/engine/Connection.h"
#include "store/engine/EngineConnection.h"

struct pg_conn;
struct pg_result;

namespace ostrel::store {

// A handle on a register on a PostgreSQL server, through libpq. Each statement runs on its own
// (the server commits it at once) unless a transaction is open; a read-only handle opens every
// transaction read-only. A handle whose connection was lost connects again before the next
// statement, and its statements are prepared again when they next run.
class PostgresConnection final : public EngineConnection {
public:
    PostgresConnection(const QString& name, Connection::Access access);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    std::unique_ptr<EngineStatement> prepare(const QString& sql) override;
    void executeScript(const QString& sql) override;
    int changes() const override { return changes_; }
    qint64 lastInsertRowId() override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void reopenIfLost() override;

    pg_conn* handle() const { return conn_; }
    const QString& name() const { return name_; }
    // The connection's number of lives: a statement prepared in an earlier one is prepared again.
    int generation() const { return generation_; }
    QByteArray newStatementName();
    // Takes a finished result: throws the engine error it holds, else keeps its count of rows.
    pg_result* check(pg_result* result);
    void finished(pg_result* result);

    // "?" and "?N" parameters as the server writes them ("$N"), outside quotes.
    static QByteArray serverText(const QString& sql);

private:
    void configure();

    QString name_;
    Connection::Access access_;
    pg_conn* conn_ = nullptr;
    int changes_ = 0;
    int generation_ = 0;
    quint64 statementsMade_ = 0;
};

}  // namespace ostrel::store
