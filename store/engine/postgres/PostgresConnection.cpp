#include "store/engine/postgres/PostgresConnection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <QDeadlineTimer>
#include <QMutex>
#include <cerrno>

#include "store/base/ErrorNumbers.h"
#include "store/base/ProgramIdentity.h"
#include "store/engine/WaitHook.h"
#include "store/engine/postgres/PostgresErrors.h"
#include "store/engine/postgres/PostgresStatement.h"
#include "store/engine/postgres/ServerRegister.h"

namespace ostrel::store {

namespace {

void ignoreNotice(void*, const char*) {}

// What a connection is given unless its connection string says otherwise: a bounded wait to
// connect, and keepalives that find a peer gone from the network within half a minute.
constexpr const char* DefaultKeys[] = {"connect_timeout",  "keepalives",
                                       "keepalives_idle",  "keepalives_interval",
                                       "keepalives_count", "tcp_user_timeout"};
constexpr const char* DefaultValues[] = {"5", "1", "10", "5", "3", "30000"};
constexpr int DefaultCount = int(std::size(DefaultKeys));

// How long a server is given to answer beyond its own statement_timeout, and while the
// connection is being set up.
constexpr int AnswerMarginMs = 3000;
constexpr int SetUpWaitMs = 10000;

// Waits until the socket is ready for `events` (false when the deadline passed first). With a
// wait hook set, the wait goes in slices and the hook runs after each empty one, so that the
// program's windows keep painting; the hook runs once more when the wait is over.
bool waitFor(int socket, short events, const QDeadlineTimer& deadline) {
    if (socket < 0) return true;  // no connection left: the next read says so at once
    const bool hooked = WaitHook::isSet();
    bool waited = false;
    const auto over = [&](bool ready) {
        if (waited) WaitHook::run(WaitHook::Phase::Done);
        return ready;
    };
    for (;;) {
        pollfd p{socket, events, 0};
        const qint64 left = deadline.remainingTime();
        qint64 timeout = left < 0 ? (hooked ? WaitHook::SliceMs : -1) : left;
        if (hooked && (timeout < 0 || timeout > WaitHook::SliceMs)) timeout = WaitHook::SliceMs;
        const int ready = poll(&p, 1, int(std::min<qint64>(timeout, 1 << 30)));
        if (ready > 0) return over(true);
        if (ready == 0) {
            if (deadline.hasExpired()) return over(false);
            waited = true;
            WaitHook::run(WaitHook::Phase::Waiting);
            continue;
        }
        if (errno != EINTR) return over(true);  // the next read reports the fault
    }
}

bool waitReadable(int socket, const QDeadlineTimer& deadline) {
    return waitFor(socket, POLLIN, deadline);
}

// How long connecting may take, from the connection's own connect_timeout as libpq reads it:
// none for 0 or none given, and at least 2 s.
QDeadlineTimer connectDeadline(pg_conn* conn) {
    int seconds = 0;
    if (PQconninfoOption* options = PQconninfo(conn)) {
        for (PQconninfoOption* o = options; o->keyword; ++o)
            if (qstrcmp(o->keyword, "connect_timeout") == 0 && o->val)
                seconds = QByteArray(o->val).trimmed().toInt();
        PQconninfoFree(options);
    }
    if (seconds <= 0) return QDeadlineTimer(QDeadlineTimer::Forever);
    return QDeadlineTimer(std::chrono::seconds(std::max(seconds, 2)));
}

}  // namespace

namespace {

// Set by the window that becomes active; read by handles of any thread.
QMutex sessionFormLock;
QString& sessionForm() {
    static QString form;
    return form;
}

}  // namespace

// The session names the program and its version ("Ostrel 1.0 (ostrel)"), as the register's audit
// trail names what a change came through, and the form in use ("Ostrel 1.0 (ostrel): itemform"),
// so that an administrator tells the sessions apart; a connection string may name it otherwise.
// The audit trail takes a name that starts with "Ostrel " for this program's.
QByteArray PostgresConnection::applicationName() {
    const QString program = ProgramIdentity::through();
    QString form;
    {
        const QMutexLocker lock(&sessionFormLock);
        form = sessionForm();
    }
    return (form.isEmpty() ? program : program + QStringLiteral(": ") + form).toUtf8();
}

void PostgresConnection::setSessionForm(const QString& form) {
    const QMutexLocker lock(&sessionFormLock);
    sessionForm() = form;
}

void PostgresConnection::forgetSessionForm(const QString& form) {
    const QMutexLocker lock(&sessionFormLock);
    if (sessionForm() == form) sessionForm().clear();
}

PostgresConnection::PostgresConnection(const QString& name, Connection::Access access)
    : name_(name), access_(access) {
    connect();
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

void PostgresConnection::connect() {
    const QByteArray conninfo = ServerRegister::connectionString(name_);
    const QByteArray application = applicationName();
    // The connection string comes last: what it names overrides the defaults before it.
    const char* keys[DefaultCount + 3];
    const char* values[DefaultCount + 3];
    for (int i = 0; i < DefaultCount; ++i) {
        keys[i] = DefaultKeys[i];
        values[i] = DefaultValues[i];
    }
    keys[DefaultCount] = "application_name";
    values[DefaultCount] = application.constData();
    keys[DefaultCount + 1] = "dbname";
    values[DefaultCount + 1] = conninfo.constData();
    keys[DefaultCount + 2] = values[DefaultCount + 2] = nullptr;
    conn_ = PQconnectStartParams(keys, values, 1);
    timedOut_ = false;
    connectWaiting();
    if (PQstatus(conn_) != CONNECTION_OK) {
        const EngineError e = timedOut_ ? PostgresErrors::unreachable(name_, "timeout expired")
                                        : PostgresErrors::notConnected(conn_, name_);
        drop();
        throw e;
    }
    const char* named = PQparameterStatus(conn_, "application_name");
    named_ = named && application == named ? application : QByteArray();
    configure();
}

// Connects as PQconnectdb would, waiting on the socket as every exchange does (the windows keep
// painting meanwhile), and within connect_timeout of each attempt: a new socket is a new attempt,
// to the next address or host.
void PostgresConnection::connectWaiting() {
    if (!conn_ || PQstatus(conn_) == CONNECTION_BAD) return;
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    int socket = PQsocket(conn_);
    QDeadlineTimer deadline = connectDeadline(conn_);
    while (status != PGRES_POLLING_OK && status != PGRES_POLLING_FAILED) {
        if (PQsocket(conn_) != socket) {
            socket = PQsocket(conn_);
            deadline = connectDeadline(conn_);
        }
        const short events = status == PGRES_POLLING_READING ? POLLIN : POLLOUT;
        if (!waitFor(socket, events, deadline)) {
            timedOut_ = true;
            return;
        }
        status = PQconnectPoll(conn_);
    }
}

void PostgresConnection::drop() {
    PQfinish(conn_);
    conn_ = nullptr;
}

void PostgresConnection::configure() {
    PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
    replyWaitMs_ = SetUpWaitMs;
    // A row another user holds locked is waited for as long as a file's lock is, then reported
    // as busy; the reads of a report, a check or a repair never write. A statement runs for at
    // most 5 s unless the connection's own options give it a statement_timeout.
    QString settings = QStringLiteral(
        "SET client_encoding = 'UTF8'; SET lock_timeout = '2s'; SET standard_conforming_strings "
        "= on; SELECT set_config('statement_timeout', '5s', false) WHERE "
        "current_setting('statement_timeout') = '0';");
    if (access_ != Connection::Access::ReadWrite)
        settings += QStringLiteral(" SET default_transaction_read_only = on;");
    settings +=
        QStringLiteral(" SELECT setting FROM pg_settings WHERE name = 'statement_timeout';");
    pg_result* result =
        check(exchange([&](pg_conn* c) { return PQsendQuery(c, settings.toUtf8().constData()); }));
    const int statementMs =
        PQntuples(result) == 1 ? QByteArray(PQgetvalue(result, 0, 0)).toInt() : 0;
    PQclear(result);
    // A user the register grants reading only is told so before a write is tried.
    pg_result* grant = check(exchange([](pg_conn* c) {
        return PQsendQuery(c,
                           "SELECT coalesce((SELECT has_table_privilege(c.oid, 'UPDATE') FROM "
                           "pg_class c WHERE c.relname = 'itemtable' AND c.relnamespace = "
                           "current_schema()::regnamespace), true)");
    }));
    writable_ = PQntuples(grant) == 1 && PQgetvalue(grant, 0, 0)[0] == 't';
    PQclear(grant);
    replyWaitMs_ = statementMs > 0 ? statementMs + AnswerMarginMs : 0;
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
    const EngineError e = timedOut_
                              ? PostgresErrors::unreachable(
                                    name_, QStringLiteral("it gave no answer within %1 seconds")
                                               .arg((replyWaitMs_ + 999) / 1000))
                              : PostgresErrors::of(result, conn_, name_);
    PQclear(result);
    throw e;
}

void PostgresConnection::finished(pg_result* result) {
    const char* count = PQcmdTuples(result);
    changes_ = count && *count ? QByteArray(count).toInt() : 0;
}

pg_result* PostgresConnection::exchange(const std::function<int(pg_conn*)>& send) {
    sentNothing_ = timedOut_ = false;
    if (!conn_ || !send(conn_)) {
        // A message that did not go out whole is one the server never ran.
        sentNothing_ = true;
        return nullptr;
    }
    const QDeadlineTimer deadline =
        replyWaitMs_ > 0 ? QDeadlineTimer(replyWaitMs_) : QDeadlineTimer(QDeadlineTimer::Forever);
    pg_result* kept = nullptr;
    for (;;) {
        while (PQisBusy(conn_)) {
            if (!waitReadable(PQsocket(conn_), deadline)) {
                // A server that has not answered in this time is taken for gone: the connection
                // is let go, and made anew before the next statement.
                PQclear(kept);
                timedOut_ = true;
                drop();
                return nullptr;
            }
            if (!PQconsumeInput(conn_)) break;
        }
        pg_result* next = PQgetResult(conn_);
        if (!next) break;
        if (kept && PQresultStatus(kept) == PGRES_FATAL_ERROR) {
            PQclear(next);
        } else {
            PQclear(kept);
            kept = next;
        }
        if (PQstatus(conn_) != CONNECTION_OK && PQisBusy(conn_)) break;
    }
    return kept;
}

void PostgresConnection::executeScript(const QString& sql) {
    reopenIfLost();
    const QByteArray text = sql.toUtf8();
    PQclear(check(exchange([&](pg_conn* c) { return PQsendQuery(c, text.constData()); })));
}

void PostgresConnection::waitWithoutBound() {
    executeScript(QStringLiteral("SET statement_timeout = 0"));
    replyWaitMs_ = 0;
}

bool PostgresConnection::inTransaction() const {
    return inTransaction_;
}

void PostgresConnection::begin() {
    executeScript(QStringLiteral("BEGIN"));
    inTransaction_ = true;
}

void PostgresConnection::commit() {
    pg_result* result = exchange([](pg_conn* c) { return PQsendQuery(c, "COMMIT"); });
    try {
        // A COMMIT whose answer was lost with the connection may have been carried out.
        const bool lost = !conn_ || PQstatus(conn_) != CONNECTION_OK;
        if (lost && !sentNothing_ && !(result && PQresultStatus(result) == PGRES_COMMAND_OK))
            throw EngineError(errors::InDoubt,
                              QStringLiteral("The connection to the server of the register %1 "
                                             "was lost before it answered: the change may or may "
                                             "not have been stored.")
                                  .arg(name_));
        PQclear(check(result));
    } catch (...) {
        rollback();
        throw;
    }
    inTransaction_ = false;
}

void PostgresConnection::rollback() {
    inTransaction_ = false;
    if (conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE)
        PQclear(exchange([](pg_conn* c) { return PQsendQuery(c, "ROLLBACK"); }));
}

bool PostgresConnection::seemsLost() {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) return true;
    // An idle connection is written to by a server only to say something of its own: a notice,
    // or its goodbye as it shuts down or ends the session. Read it now, so that a connection the
    // server has ended is made anew before a statement is lost on it.
    for (int reads = 0; reads < 4; ++reads) {
        pollfd p{PQsocket(conn_), POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return false;
        if (!PQconsumeInput(conn_) || PQstatus(conn_) != CONNECTION_OK) return true;
    }
    return false;
}

// A session takes the name of the form in use before a statement; within a transaction it keeps
// the name it began with. A name that can't be set is left: the statement meets the fault itself.
void PostgresConnection::nameSession() {
    if (named_.isEmpty() || inTransaction_ || !conn_) return;
    const QByteArray wanted = applicationName();
    if (wanted == named_) return;
    const char* values[] = {wanted.constData()};
    pg_result* result = exchange([&](pg_conn* c) {
        return PQsendQueryParams(c, "SELECT set_config('application_name', $1, false)", 1, nullptr,
                                 values, nullptr, nullptr, 0);
    });
    if (result && PQresultStatus(result) == PGRES_TUPLES_OK) named_ = wanted;
    PQclear(result);
}

void PostgresConnection::reopenIfLost() {
    if (!seemsLost()) {
        nameSession();
        return;
    }
    // What a transaction had done is gone with its connection: it is not carried on in another.
    if (inTransaction_)
        throw PostgresErrors::unreachable(
            name_, QStringLiteral("the connection was lost; the change under way was not stored"));
    drop();
    connect();
    ++generation_;
}

}  // namespace ostrel::store
