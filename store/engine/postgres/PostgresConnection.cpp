#include "store/engine/postgres/PostgresConnection.h"

#include <libpq-fe.h>

#include "store/base/ProgramIdentity.h"
#include "store/engine/postgres/PostgresErrors.h"
#include "store/engine/postgres/PostgresStatement.h"
#include "store/engine/postgres/ServerRegister.h"

namespace ostrel::store {

namespace {

void ignoreNotice(void*, const char*) {}

}  // namespace

PostgresConnection::PostgresConnection(const QString& name, Connection::Access access)
    : name_(name), access_(access) {
    const QByteArray conninfo = ServerRegister::connectionString(name);
    conn_ = PQconnectdb(conninfo.constData());
    if (PQstatus(conn_) != CONNECTION_OK) {
        const EngineError e = PostgresErrors::notConnected(conn_, name_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw e;
    }
    configure();
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

void PostgresConnection::configure() {
    PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
    // A row another user holds locked is waited for as long as a file's lock is, then reported
    // as busy; the reads of a report, a check or a repair never write.
    QString settings = QStringLiteral(
        "SET client_encoding = 'UTF8'; SET lock_timeout = '2s'; SET standard_conforming_strings "
        "= on;");
    if (access_ != Connection::Access::ReadWrite)
        settings += QStringLiteral(" SET default_transaction_read_only = on;");
    executeScript(settings);
    // The register's audit trail names the program a change came through by this name.
    auto named = prepare(QStringLiteral("SELECT set_config('application_name', ?, false)"));
    named->bind(1, ProgramIdentity::through());
    named->step();
}

QByteArray PostgresConnection::serverText(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    QByteArray out;
    out.reserve(text.size() + 16);
    int highest = 0;
    char quote = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            out += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            continue;
        }
        if (c != '?') {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        const int number = j > i + 1 ? text.mid(i + 1, j - i - 1).toInt() : highest + 1;
        highest = std::max(highest, number);
        out += '$' + QByteArray::number(number);
        i = j - 1;
    }
    return out;
}

std::unique_ptr<EngineStatement> PostgresConnection::prepare(const QString& sql) {
    reopenIfLost();
    return std::make_unique<PostgresStatement>(*this, serverText(sql));
}

QByteArray PostgresConnection::newStatementName() {
    return "ostrel_" + QByteArray::number(++statementsMade_);
}

pg_result* PostgresConnection::check(pg_result* result) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        finished(result);
        return result;
    }
    const EngineError e = PostgresErrors::of(result, conn_, name_);
    PQclear(result);
    throw e;
}

void PostgresConnection::finished(pg_result* result) {
    const char* count = PQcmdTuples(result);
    changes_ = count && *count ? QByteArray(count).toInt() : 0;
}

void PostgresConnection::executeScript(const QString& sql) {
    reopenIfLost();
    PQclear(check(PQexec(conn_, sql.toUtf8().constData())));
}

qint64 PostgresConnection::lastInsertRowId() {
    pg_result* result = check(PQexec(conn_, "SELECT lastval()"));
    const qint64 id =
        PQntuples(result) == 1 ? QByteArray(PQgetvalue(result, 0, 0)).toLongLong() : 0;
    PQclear(result);
    return id;
}

void PostgresConnection::begin() {
    executeScript(QStringLiteral("BEGIN"));
}

void PostgresConnection::commit() {
    pg_result* result = PQexec(conn_, "COMMIT");
    try {
        PQclear(check(result));
    } catch (...) {
        rollback();
        throw;
    }
}

void PostgresConnection::rollback() {
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE) PQclear(PQexec(conn_, "ROLLBACK"));
}

void PostgresConnection::reopenIfLost() {
    if (PQstatus(conn_) == CONNECTION_OK) return;
    // A connection lost outside a transaction is made again; what a transaction had done is
    // gone with it, and its caller was told when its statement failed.
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) throw PostgresErrors::notConnected(conn_, name_);
    ++generation_;
    configure();
}

}  // namespace ostrel::store
