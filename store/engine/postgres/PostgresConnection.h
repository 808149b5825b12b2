#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "store/engine/Connection.h"
#include "store/engine/EngineConnection.h"

struct pg_conn;
struct pg_result;

namespace ostrel::store {

// A handle on a register on a PostgreSQL server, through libpq. Each statement runs on its own
// (the server commits it at once) unless a transaction is open; a read-only handle opens every
// transaction read-only. A handle whose connection was lost connects again before the next
// statement, and its statements are prepared again when they next run.
// No wait is without end: connecting gives up after connect_timeout (5 s unless the connection
// string says otherwise), a statement the server runs longer than its statement_timeout (5 s
// unless the connection's options say otherwise) is cancelled, and a server that stops answering
// altogether is given up a few seconds after that; each is told as a server that can't be
// reached.
class PostgresConnection final : public EngineConnection {
public:
    PostgresConnection(const QString& name, Connection::Access access);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    std::unique_ptr<EngineStatement> prepare(const QString& sql) override;
    void executeScript(const QString& sql) override;
    int changes() const override { return changes_; }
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

    // Sends what `send` sends (a PQsend… call; 0 when nothing could be sent) and waits for all
    // its results, no longer than the server is given to answer; returns the last result (the
    // first error, when there is one), or nullptr when the connection was lost or given up.
    pg_result* exchange(const std::function<int(pg_conn*)>& send);
    // Whether the last exchange sent nothing (its connection was found lost first), and whether
    // it was given up for want of an answer.
    bool lastSentNothing() const { return sentNothing_; }
    bool lastTimedOut() const { return timedOut_; }
    bool inTransaction() const;
    // Lets this session's statements run as long as they take (an owner's upgrade): no
    // statement_timeout, no bound on the wait for an answer.
    void waitWithoutBound();
    // False for a user whom the register grants reading only: such a user's every write is
    // refused before it is sent.
    bool writesGranted() const { return writable_; }
    // False for a handle opened for reading as well.
    bool writable() const override { return writable_ && access_ == Connection::Access::ReadWrite; }

    // "?" and "?N" parameters as the server writes them ("$N"), outside quotes.
    static QByteArray serverText(const QString& sql);
    // The name a session gives itself on the server ("Ostrel 1.2.0 (ostrel)", and the form in use
    // after a colon), for its administrator.
    static QByteArray applicationName();
    // The form the program's user works in now: every session of the program that named itself
    // takes the new name before its next statement outside a transaction (see nameSession).
    static void setSessionForm(const QString& form);
    // The sessions name no form any longer where they name this one (its window went away).
    static void forgetSessionForm(const QString& form);

private:
    void connect();
    void connectWaiting();
    void configure();
    void drop();
    bool seemsLost();
    void nameSession();

    QString name_;
    Connection::Access access_;
    pg_conn* conn_ = nullptr;
    int changes_ = 0;
    int generation_ = 0;
    quint64 statementsMade_ = 0;
    int replyWaitMs_ = 0;  // 0: no bound
    bool sentNothing_ = false;
    bool timedOut_ = false;
    bool inTransaction_ = false;
    bool writable_ = true;
    // What the session is called on the server now; empty when its connection string names it,
    // which is kept.
    QByteArray named_;
};

}  // namespace ostrel::store
