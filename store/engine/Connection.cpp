/*
 * Puts one face on two engines: the register's name picks SQLite or PostgreSQL when the handle is
 * made, and later calls go to that engine. On a file, the kept calls reuse prepared statements
 * from a short list; on a server they prepare one for each call. A kept statement is reset after
 * every run, failed or not, so that the next run of its text starts afresh.
 */
#include "store/engine/Connection.h"

#include "store/engine/EngineConnection.h"
#include "store/engine/postgres/PostgresConnection.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/schema/RuleErrors.h"

namespace ostrel::store {

namespace {

SqlDialect::Engine engineOf(const QString& path) {
    return ServerRegister::isServer(path) ? SqlDialect::Engine::Postgres
                                          : SqlDialect::Engine::Sqlite;
}

}  // namespace

EngineError Connection::ruleError(int number, const QString& table, const QString& field) {
    return RuleErrors::fieldRule(number, table, field);
}

Connection::Connection(const QString& path, Access access) : path_(path), dialect_(engineOf(path)) {
    // onServer() reads dialect_, which the initializer list has already set from the path.
    if (onServer()) {
        engine_ = std::make_unique<PostgresConnection>(path, access);
        return;
    }
    auto file = std::make_unique<SqliteConnection>(path, access);
    // Taken before the move empties the pointer; engine_ owns the object and file_ only points at
    // it.
    file_ = file.get();
    engine_ = std::move(file);
}

Connection::~Connection() = default;

// The form is held for the whole process, not for a handle; a server session takes it up before
// its next statement outside a transaction.
void Connection::nameSessions(const QString& form) {
    PostgresConnection::setSessionForm(form);
}

void Connection::forgetSessionForm(const QString& form) {
    PostgresConnection::forgetSessionForm(form);
}

bool Connection::writable() const {
    return engine_->writable();
}

// The engine object stays where it is on the heap, so the copied file_ still points at it.
Connection::Connection(Connection&&) noexcept = default;

namespace {

// A program writes rows through a few statements again and again; preparing one costs about as
// much as running it.
constexpr std::size_t KeptStatements = 16;

}  // namespace

int Connection::execute(const QString& sql, const QVariantList& values) {
    auto statement = prepare(sql);
    statement->bindAll(values);
    // Rows are passed over, but the statement must run to its end for changes() to count it.
    while (statement->step()) {
    }
    return engine_->changes();
}

int Connection::executeKept(const QString& sql, const QVariantList& values) {
    if (!file_) return execute(sql, values);
    Statement& statement = kept(sql);
    try {
        statement.bindAll(values);
        while (statement.step()) {
        }
    } catch (...) {
        // The statement outlives this call in kept_, so a failure must not leave it half run or
        // with old values bound.
        statement.reset();
        throw;
    }
    statement.reset();
    return engine_->changes();
}

qint64 Connection::insertKept(const QString& sql, const QVariantList& values) {
    std::unique_ptr<Statement> own;
    // On a server, own holds the statement until the call returns; on a file it stays empty and
    // kept_ is the owner.
    Statement& statement = file_ ? kept(sql) : *(own = prepare(sql));
    // Stays 0 when the statement returns no row.
    qint64 key = 0;
    try {
        statement.bindAll(values);
        while (statement.step()) key = statement.int64(0);
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return key;
}

// The statement stands on its row while the callback runs, so the callback must not run the same
// text through a kept call, nor enough new texts to push this one out of the list.
void Connection::readKept(const QString& sql, const QVariantList& values,
                          const std::function<void(const Statement&)>& row) {
    std::unique_ptr<Statement> own;
    Statement& statement = file_ ? kept(sql) : *(own = prepare(sql));
    try {
        statement.bindAll(values);
        while (statement.step()) row(statement);
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
}

Statement& Connection::kept(const QString& sql) {
    for (auto& [text, statement] : kept_)
        if (text == sql) return *statement;
    // The oldest made goes, however often it is used, since finding a text doesn't move it: with
    // 16 kept, a 17th text drops the first. References to the dropped statement end here.
    if (kept_.size() >= KeptStatements) kept_.erase(kept_.begin());
    kept_.emplace_back(sql, prepare(sql));
    return *kept_.back().second;
}

void Connection::executeScript(const QString& sql) {
    engine_->executeScript(sql);
}

std::unique_ptr<Statement> Connection::prepare(const QString& sql) {
    return std::make_unique<Statement>(engine_->prepare(sql));
}

void Connection::begin() {
    engine_->begin();
}

// transaction() calls this outside its try block, so undoing a failed commit is left to the
// engine; the server's rolls back before it throws.
void Connection::commit() {
    engine_->commit();
}

void Connection::rollback() {
    engine_->rollback();
}

void Connection::reopenIfLost() {
    engine_->reopenIfLost();
}

Statement::Statement(std::unique_ptr<EngineStatement> statement)
    : statement_(std::move(statement)) {}

Statement::~Statement() = default;

void Statement::bind(int position, const QVariant& value) {
    statement_->bind(position, value);
}

void Statement::bindAll(const QVariantList& values) {
    // Positions start at 1, so values[0] goes to the first parameter.
    for (int i = 0; i < values.size(); ++i) statement_->bind(i + 1, values[i]);
}

bool Statement::step() {
    return statement_->step();
}

void Statement::reset() {
    statement_->reset();
}

int Statement::columnCount() const {
    return statement_->columnCount();
}

QString Statement::columnName(int column) const {
    return statement_->columnName(column);
}

QVariant Statement::value(int column) const {
    return statement_->value(column);
}

QByteArrayView Statement::textBytes(int column) const {
    const Cell c = statement_->cell(column);
    return c.type == Type::Text ? c.bytes : QByteArrayView();
}

qint64 Statement::int64(int column) const {
    return statement_->int64(column);
}

// The column's value is taken once and read without further calls on the statement: the handle
// is opened without a mutex of its own, so the value needs no protecting while it is read.
Statement::Cell Statement::cell(int column) const {
    return statement_->cell(column);
}

}  // namespace ostrel::store
