/*
 * Wraps an SQLite handle and its prepared statements, and turns SQLite failures into numbered
 * errors with a text for the user. A Connection lists its live Statements, and each Statement
 * refers back to its Connection. Before a statement is made or begins a run, checkFile() compares
 * the file at the path with the device and inode noted at opening; if they differ, reopen() moves
 * the handle and its listed statements over to the new file together. Failures pass through
 * error() and translate(), which sort them by result code and then by message text.
 */
#include "store/Connection.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "store/ErrorNumbers.h"
#include "store/LayoutVersion.h"
#include "store/Schema.h"
#include "store/ShortDate.h"

namespace ostrel::store {

namespace {

// SQLite keeps retrying a locked file for about this long before it gives up with SQLITE_BUSY,
// which translate() reports as errors::Locked.
constexpr int BusyTimeoutMs = 2000;

// "3163 itemtable.description" -> number, table, field.
struct ConstraintName {
    int number = 0;
    QString table;
    QString field;
};

// Takes the rule apart from the constraint's name: "3163 itemtable.description" gives 3163,
// "itemtable" and "description". A name in any other form gives nothing, and the caller falls back
// to its general message.
std::optional<ConstraintName> readConstraint(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d+) (\\w+)\\.(\\w+)$"));
    const auto m = pattern.match(name.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    return ConstraintName{m.captured(1).toInt(), m.captured(2), m.captured(3)};
}

// A unique index is made on a text field's key ("item_key"): the message names the field.
QString fieldOfKey(const QString& column) {
    // "item_key" becomes "item"; a column without the ending is named as it stands.
    return column.endsWith(QLatin1String("_key")) ? column.chopped(4) : column;
}

QString emptyText(const QString& table, const QString& field) {
    return QStringLiteral("The field '%1' of %2 can't be empty.").arg(field, table);
}

// Works from the message text, since SQLite names the broken constraint only there. A CHECK
// constraint carries its error number in its own name, whereas UNIQUE and NOT NULL messages give
// just table and column. Whatever can't be read this way, or has a number without a case here,
// ends as errors::Unknown with SQLite's message in it.
EngineError constraintError(const QString& message) {
    const QString check = QStringLiteral("CHECK constraint failed: ");
    const QString unique = QStringLiteral("UNIQUE constraint failed: ");
    const QString notNull = QStringLiteral("NOT NULL constraint failed: ");
    if (message.startsWith(check)) {
        if (const auto c = readConstraint(message.mid(check.size()))) {
            switch (c->number) {
                case errors::FieldRequired:
                    return EngineError(c->number, emptyText(c->table, c->field));
                case errors::TextTooLong: {
                    // The length limit is not in the message, so it is looked up in the schema; a
                    // table or field that the schema doesn't know shows as 0.
                    const TableDef* t = Schema::table(c->table);
                    const FieldDef* f = t ? t->field(c->field) : nullptr;
                    return EngineError(
                        c->number,
                        QStringLiteral("The text is too long for the field '%1' of %2 (at most %3 "
                                       "characters).")
                            .arg(c->field, c->table)
                            .arg(f ? f->size : 0));
                }
                case errors::InvalidDate:
                    return EngineError(
                        c->number,
                        QStringLiteral(
                            "The field '%1' of %2 takes a date from %3 to %4, or nothing.")
                            .arg(c->field, c->table, ShortDate::format(ShortDate::minimum()),
                                 ShortDate::format(ShortDate::maximum())));
                case errors::ControlCharacter:
                    return EngineError(
                        c->number,
                        QStringLiteral("The field '%1' of %2 can't hold a control character (such "
                                       "as NUL); only tab and line breaks may stand in a text.")
                            .arg(c->field, c->table));
                case errors::InvalidNumber:
                    return EngineError(
                        c->number,
                        QStringLiteral("The field '%1' of %2 takes a number, or nothing.")
                            .arg(c->field, c->table));
                default:
                    break;
            }
        }
    } else if (message.startsWith(unique)) {
        // "itemtable.item_key" splits into two parts and reads "Another row of itemtable already
        // holds this item." An index over two columns lists both, as in "t.a, t.b", which splits
        // into three parts and gets the general message.
        const QStringList parts = message.mid(unique.size()).split('.');
        if (parts.size() == 2)
            return EngineError(errors::DuplicateValue,
                               QStringLiteral("Another row of %1 already holds this %2.")
                                   .arg(parts[0], fieldOfKey(parts[1].trimmed())));
    } else if (message.startsWith(notNull)) {
        const QStringList parts = message.mid(notNull.size()).split('.');
        if (parts.size() == 2)
            return EngineError(errors::FieldRequired, emptyText(parts[0], parts[1]));
    }
    return EngineError(errors::Unknown, QStringLiteral("The row was refused: %1.").arg(message));
}

EngineError generalError(const QString& message) {
    const QString noTable = QStringLiteral("no such table: ");
    const QString noColumn = QStringLiteral("no such column: ");
    // "table historytable has no column named item"
    static const QRegularExpression noColumnNamed(
        QStringLiteral("^table (\\S+) has no column named (\\S+)$"));
    // SQLite names the table first and the field second, while the text here wants the field
    // first, so the captures are passed in reverse.
    if (const auto m = noColumnNamed.match(message); m.hasMatch())
        return EngineError(errors::FieldNotFound,
                           QStringLiteral("There is no field '%1' in the table '%2'.")
                               .arg(m.captured(2), m.captured(1)));
    if (message.startsWith(noTable))
        return EngineError(errors::TableNotFound,
                           QStringLiteral("The table '%1' does not exist in the database file.")
                               .arg(message.mid(noTable.size())));
    if (message.startsWith(noColumn))
        return EngineError(
            errors::FieldNotFound,
            QStringLiteral("There is no field '%1'.").arg(message.mid(noColumn.size())));
    return EngineError(errors::Unknown, QStringLiteral("Database engine error: %1.").arg(message));
}

// The file a handle had open is no longer at its path.
EngineError movedError(const QString& path) {
    return EngineError(
        errors::FileNotFound,
        QStringLiteral("The database file %1 was deleted or moved while it was open.").arg(path));
}

// A write the system refused: the file itself, or the folder that must take its journal, is
// read-only, or the file is no longer there. Nothing when the file and its folder are writable.
std::optional<EngineError> writeRefused(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) return movedError(path);
    if (!file.isWritable())
        return EngineError(errors::ReadOnly,
                           QStringLiteral("The database file %1 is read-only.").arg(path));
    // SQLite creates its rollback journal beside the database file, so a writable file in a
    // read-only folder still can't be changed.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isWritable())
        return EngineError(errors::ReadOnly,
                           QStringLiteral("The folder %1 is read-only: changes to the database "
                                          "file %2 can't be saved there.")
                               .arg(folder.filePath(), file.fileName()));
    return std::nullopt;
}

}  // namespace

// Builds the message SQLite would give for the same broken rule and sends it through the same
// translation, so both checks report alike. This holds as long as Schema::constraintName() writes
// names in the form that readConstraint() reads.
EngineError Connection::ruleError(int number, const QString& table, const QString& field) {
    return constraintError(QStringLiteral("CHECK constraint failed: ") +
                           Schema::constraintName(number, table, field));
}

// The low byte of an extended result code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067,
// and 2067 & 0xff is 19, SQLITE_CONSTRAINT. The full code is still needed where one extended code
// has a meaning of its own, as with SQLITE_READONLY_DBMOVED. The path serves the wording and the
// look at the file system that finds the real cause.
EngineError Connection::translate(int resultCode, const QString& message, const QString& path) {
    switch (resultCode & 0xff) {
        case SQLITE_CONSTRAINT:
            return constraintError(message);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return EngineError(errors::Locked,
                               QStringLiteral("The database file %1 is busy: another user or "
                                              "program has it locked.")
                                   .arg(path));
        case SQLITE_CORRUPT:
            return EngineError(
                errors::DatabaseDamaged,
                QStringLiteral("The database file %1 is damaged (%2).").arg(path, message));
        case SQLITE_NOTADB:
            return EngineError(
                errors::NotADatabase,
                QStringLiteral("The file %1 is not a database of this system.").arg(path));
        case SQLITE_READONLY:
            if (resultCode == SQLITE_READONLY_DBMOVED) return movedError(path);
            return writeRefused(path).value_or(EngineError(
                errors::ReadOnly, QStringLiteral("The database file %1 is read-only.").arg(path)));
        case SQLITE_FULL:
            return EngineError(
                errors::DiskFull,
                QStringLiteral("The disk is full: there is no room to write %1.").arg(path));
        case SQLITE_IOERR:
            if (const auto refused = writeRefused(path)) return *refused;
            return EngineError(
                errors::IoError,
                QStringLiteral("Disk error on the database file %1 (%2).").arg(path, message));
        case SQLITE_CANTOPEN:
            if (!QFileInfo::exists(path))
                return EngineError(errors::FileNotFound,
                                   QStringLiteral("The database file %1 was not found.").arg(path));
            // SQLite also reports SQLITE_CANTOPEN when it can't create the journal, so a file that
            // exists may still be refused because of its folder.
            if (const auto refused = writeRefused(path)) return *refused;
            return EngineError(
                errors::IoError,
                QStringLiteral("Couldn't open the database file %1 (%2).").arg(path, message));
        case SQLITE_ERROR:
            return generalError(message);
        default:
            return EngineError(errors::Unknown,
                               QStringLiteral("Database engine error: %1.").arg(message));
    }
}

// Either ends with an admitted, configured handle or throws with nothing left open. The flags
// leave out SQLITE_OPEN_CREATE, so a wrong path can't produce an empty database. Extended result
// codes are switched on before the first read, so that failures from there on carry their full
// code.
Connection::Connection(const QString& path, Access access)
    : path_(path), nativePath_(QFile::encodeName(path)), access_(access) {
    if (!QFileInfo(path).isFile())
        throw EngineError(errors::FileNotFound,
                          QStringLiteral("The database file %1 was not found.").arg(path));
    // A handle is only ever used from the thread that opened it: SQLite need not lock its own
    // mutex around every call on it.
    const int flags = (access == Access::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) |
                      SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the message lives in it,
        // so the error is copied out before the handle is closed. There is no handle at all when
        // memory for it ran out.
        const EngineError e = db_ ? error(rc) : translate(rc, QString(), path);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw e;
    }
    try {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
        if (access == Access::Inspect)
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A double-quoted name that matches no table or field is an error, never a text.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        // Reading the layout is the first read of the file: a file that is not a database fails
        // here, and one without this system's layout is refused. A handle that only inspects the
        // file never brings it up to date.
        LayoutVersion::admit(*this, access == Access::ReadWrite  ? LayoutVersion::Upgrade::Here
                                    : access == Access::ReadOnly ? LayoutVersion::Upgrade::ByAWriter
                                                                 : LayoutVersion::Upgrade::Never);
        // A handle serves every control of a window: its page cache is sized for all of them.
        if (access != Access::Inspect)
            executeScript(
                QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; PRAGMA "
                               "cache_size = -16384;"));
        // Comes last on purpose: until followsFile_ is set, checkFile() returns at once, so the
        // statements run during opening can't start a reopening from inside the constructor.
        rememberFile();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the handle must
        // be closed here.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

// Device and inode together identify a file; an inode number alone is unique only within its
// device. If stat fails, followsFile_ stays false and the handle does not follow the file.
void Connection::rememberFile() {
    struct stat file {};
    if (::stat(nativePath_.constData(), &file) == 0) {
        device_ = quint64(file.st_dev);
        inode_ = quint64(file.st_ino);
        followsFile_ = true;
    }
}

void Connection::checkFile() {
    // Autocommit is off inside a transaction. Swapping the handle there would lose the changes
    // made so far, so the check waits until the transaction has ended.
    if (!followsFile_ || !sqlite3_get_autocommit(db_)) return;
    struct stat file {};
    if (::stat(nativePath_.constData(), &file) != 0) throw movedError(path_);
    const bool replaced = quint64(file.st_dev) != device_ || quint64(file.st_ino) != inode_;
    // When a file is write-protected, SQLite answers a request for read and write with a read-only
    // handle. That handle stays read-only after the protection is lifted, so only a new one can
    // write.
    const bool writableAgain = access_ == Access::ReadWrite &&
                               sqlite3_db_readonly(db_, "main") == 1 &&
                               ::access(nativePath_.constData(), W_OK) == 0;
    if (!replaced && !writableAgain) return;
    // A read still under way finishes on the file it began on; the next statement reopens.
    for (const Statement* s : statements_)
        if (sqlite3_stmt_busy(s->statement_)) return;
    reopen();
}

// Prepares everything on a second connection before touching this one, so a failure at any point
// leaves the old handle and its statements as they were. Statement objects keep their address and
// only their inner sqlite3_stmt changes, so callers holding them notice nothing. Called only when
// no listed statement is in the middle of a read, because its position would be lost.
void Connection::reopen() {
    Connection fresh(path_, access_);  // throws, and keeps this handle, if the file won't open
    std::vector<sqlite3_stmt*> prepared;
    prepared.reserve(statements_.size());
    int rc = SQLITE_OK;
    for (const Statement* s : statements_) {
        sqlite3_stmt* made = nullptr;
        // The SQL text comes from the old statement with its placeholders still in it, so the
        // values have to be bound again from bound_.
        rc = sqlite3_prepare_v2(fresh.db_, sqlite3_sql(s->statement_), -1, &made, nullptr);
        for (std::size_t i = 0; rc == SQLITE_OK && i < s->bound_.size(); ++i)
            rc = s->bindValue(made, int(i) + 1, s->bound_[i]);
        // Stored before the result is looked at, so that a statement which was prepared but failed
        // to bind is finalized with the others.
        prepared.push_back(made);
        if (rc != SQLITE_OK) break;
    }
    if (rc != SQLITE_OK) {
        // The message belongs to the fresh handle and is read before the clean-up calls on it can
        // replace it.
        const EngineError e = fresh.error(rc);
        for (sqlite3_stmt* made : prepared) sqlite3_finalize(made);
        throw e;
    }
    for (std::size_t i = 0; i < statements_.size(); ++i) {
        sqlite3_finalize(statements_[i]->statement_);
        statements_[i]->statement_ = prepared[i];
    }
    std::swap(db_, fresh.db_);  // the old handle closes with `fresh`
    device_ = fresh.device_;
    inode_ = fresh.inode_;
    followsFile_ = fresh.followsFile_;
}

// Statements must be destroyed before their connection, because ~Statement() takes itself off the
// connection's list.
Connection::~Connection() {
    sqlite3_close_v2(db_);
}

EngineError Connection::error(int resultCode) const {
    return translate(resultCode, QString::fromUtf8(sqlite3_errmsg(db_)), path_);
}

void Connection::raise(int resultCode) const {
    throw error(resultCode);
}

// Rows the statement may return are stepped over and dropped; running it to the end is what
// completes it and, outside a transaction, commits its change.
int Connection::execute(const QString& sql, const QVariantList& values) {
    auto statement = prepare(sql);
    statement->bindAll(values);
    while (statement->step()) {
    }
    return sqlite3_changes(db_);
}

// SQLite stops at the first statement that fails. Those before it stay in effect unless the script
// ran inside a transaction.
void Connection::executeScript(const QString& sql) {
    checkFile();
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) raise(rc);
}

std::unique_ptr<Statement> Connection::prepare(const QString& sql) {
    checkFile();
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        raise(rc);
    }
    return std::make_unique<Statement>(*this, statement);
}

qint64 Connection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

// IMMEDIATE takes the write lock at once, so a conflict with another writer shows up here and not
// halfway through the changes. Going through executeScript() also checks the file while no
// transaction is open yet.
void Connection::begin() {
    executeScript(QStringLiteral("BEGIN IMMEDIATE"));
}

// A COMMIT that fails, for instance because a reader holds the file, can leave the transaction
// open, so it is rolled back here. The error is read first, since the ROLLBACK would replace the
// handle's message.
void Connection::commit() {
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    const EngineError e = error(rc);
    rollback();
    throw e;
}

void Connection::rollback() {
    // After some failures, such as a full disk, SQLite may have rolled back by itself; a second
    // ROLLBACK would then be an error, so autocommit is asked first.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

Statement::Statement(Connection& connection, sqlite3_stmt* statement)
    : connection_(connection), statement_(statement) {
    // Being on this list is what lets reopen() find the statement and checkFile() see whether it
    // is still reading.
    connection_.statements_.push_back(this);
}

Statement::~Statement() {
    std::erase(connection_.statements_, this);
    sqlite3_finalize(statement_);
}

// Checks the file once for each run, at its first bind or step. SQLite doesn't count a statement
// as busy between binding and the first step, so inUse_ covers that stretch. checkFile() may
// replace statement_, so callers must read that member only after this call.
void Statement::startUse() {
    if (inUse_ || sqlite3_stmt_busy(statement_)) return;
    connection_.checkFile();
    inUse_ = true;
}

void Statement::bind(int position, const QVariant& value) {
    startUse();
    const int rc = bindValue(statement_, position, value);
    if (rc != SQLITE_OK) connection_.raise(rc);
    if (position < 1) return;
    // Positions skipped so far hold invalid values: binding only position 3 makes three entries,
    // the first two empty. On a reopening those are bound as NULL, which is also what SQLite takes
    // for a parameter that was not bound.
    if (bound_.size() < std::size_t(position)) bound_.resize(std::size_t(position));
    bound_[std::size_t(position) - 1] = value;
}

// The target is passed in because reopen() binds to a statement that is not yet in place.
// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the buffers here are gone
// before the statement runs. An empty string is bound as text of length zero, not as NULL.
int Statement::bindValue(sqlite3_stmt* target, int position, const QVariant& value) const {
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(target, position);
    } else {
        switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(target, position, value.toLongLong());
                break;
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(target, position, qint64(value.toULongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(target, position, value.toDouble());
                break;
            case QMetaType::QDate:
                rc = sqlite3_bind_text(target, position,
                                       ShortDate::toIso(value.toDate()).toUtf8().constData(), -1,
                                       SQLITE_TRANSIENT);
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(target, position, bytes.constData(), int(bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text(target, position, text.constData(), int(text.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
        }
    }
    return rc;
}

void Statement::bindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
}

// The run is over at the last row or at an error, so the next step or bind checks the file again.
// After the last row, reset() must come before new values are bound, or SQLite refuses them.
bool Statement::step() {
    startUse();
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    inUse_ = false;
    if (rc == SQLITE_DONE) return false;
    // Let go of the statement (and of any lock it holds) before the error goes up.
    const EngineError e = connection_.error(rc);
    sqlite3_reset(statement_);
    throw e;
}

// The return value of sqlite3_reset only repeats the failure of the last step, which step() has
// already thrown. bound_ is emptied along with SQLite's bindings, so a later reopening can't bring
// old values back.
void Statement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    bound_.clear();
    inUse_ = false;
}

int Statement::columnCount() const {
    return sqlite3_column_count(statement_);
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(statement_, column));
}

// Goes by the type of the stored value, not the declared type of the column, so one column can
// give different kinds of QVariant from row to row.
QVariant Statement::value(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(statement_, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement_, column));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)),
                sqlite3_column_bytes(statement_, column)));
        case SQLITE_BLOB: {
            const void* data = sqlite3_column_blob(statement_, column);
            return QVariant(QByteArray(static_cast<const char*>(data),
                                       sqlite3_column_bytes(statement_, column)));
        }
        default:
            return QVariant();
    }
}

QByteArrayView Statement::textBytes(int column) const {
    if (sqlite3_column_type(statement_, column) != SQLITE_TEXT) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // Points into SQLite's own memory without copying; a caller that keeps the text must copy it.
    return QByteArrayView(text, sqlite3_column_bytes(statement_, column));
}

qint64 Statement::int64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

}  // namespace ostrel::store
