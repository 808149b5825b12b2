/*
 * Runs one prepared statement for its connection. The caller binds values, calls step() until it
 * returns false, reads columns only after a step() that returned true, and calls reset() before
 * binding for another run. The statement stands in the connection's list from construction to
 * destruction, and each use begins with a check that the file is still the one that was opened. A
 * write runs between the connection's startWrite() and endWrite(); ownsTransaction_ records
 * whether this statement has to end the transaction, and step(), reset() or the destructor does
 * so.
 */
#include "store/engine/sqlite/SqliteStatement.h"

#include <utility>

#include <sqlite3.h>

#include "store/base/ShortDate.h"
#include "store/engine/sqlite/HandleSafety.h"
#include "store/engine/sqlite/SqliteConnection.h"

namespace ostrel::store {

// Takes over the sqlite3_stmt, which the destructor finalizes. The connection is held by reference
// and used again in the destructor, so it must outlive the statement.
SqliteStatement::SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement)
    : connection_(connection), statement_(statement) {
    connection_.statements_.push_back(this);
    if (!sqlite3_stmt_readonly(statement_)) {
        // Seven characters hold the longest verb, "REPLACE"; " insert into t" gives "INSERT ".
        // Statements such as CREATE are not read-only either but match no verb, so writes_ stays
        // false for them. A WITH that gets here leads a change of rows, since a WITH … SELECT is
        // read-only.
        const QByteArray verb = QByteArray(sqlite3_sql(statement_)).trimmed().left(7).toUpper();
        writes_ = verb.startsWith("INSERT") || verb.startsWith("UPDATE") ||
                  verb.startsWith("DELETE") || verb.startsWith("REPLACE") ||
                  verb.startsWith("WITH");
    }
}

SqliteStatement::~SqliteStatement() {
    if (ownsTransaction_) {  // a write given up before its last row, as reset() ends it
        // Reset comes before endWrite() because SQLite refuses to commit while a write statement
        // is still running.
        sqlite3_reset(statement_);
        // An exception that leaves a destructor ends the program, so an error here is dropped. A
        // caller that must know whether the write was kept steps to the end or calls reset().
        try {
            connection_.endWrite(true, true);
        } catch (...) {
        }
    }
    std::erase(connection_.statements_, this);
    sqlite3_finalize(statement_);
}

// The file is checked only between uses: once a value is bound or a row is being read, a reopening
// would break into the use. If reopenIfLost() throws, inUse_ stays false and the next call checks
// again.
void SqliteStatement::startUse() {
    if (inUse_ || sqlite3_stmt_busy(statement_)) return;
    connection_.reopenIfLost();
    inUse_ = true;
}

void SqliteStatement::bind(int position, const QVariant& value) {
    // Must come before statement_ is read, since reopening the file can prepare the statement
    // anew.
    startUse();
    const int rc = bindValue(statement_, position, value);
    if (rc != SQLITE_OK) throw connection_.error(rc);
    if (position < 1) return;
    // Binding position 3 first makes three slots and fills index 2. The two empty ones are invalid
    // variants, which bindValue() binds as NULL, just as SQLite treats a parameter that was never
    // bound.
    if (bound_.size() < std::size_t(position)) bound_.resize(std::size_t(position));
    bound_[std::size_t(position) - 1] = value;
}

int SqliteStatement::bindValue(sqlite3_stmt* target, int position, const QVariant& value) {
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
                // The 64 bits are kept and read as signed, so 18446744073709551615 is stored as
                // -1.
                rc = sqlite3_bind_int64(target, position, qint64(value.toULongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(target, position, value.toDouble());
                break;
            case QMetaType::QDate:
                // The UTF-8 bytes are a temporary that is gone after this statement;
                // SQLITE_TRANSIENT makes SQLite copy them during the call.
                rc = sqlite3_bind_text(target, position,
                                       ShortDate::toIso(value.toDate()).toUtf8().constData(), -1,
                                       SQLITE_TRANSIENT);
                break;
            case QMetaType::QByteArray: {
                // An empty array is bound as a blob of length zero, not as NULL, because
                // constData() is never a null pointer.
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(target, position, bytes.constData(), int(bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            // Strings and every type not listed above go in as text. The length is given, so a
            // zero character inside the text does not cut it short.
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

bool SqliteStatement::step() {
    startUse();
    // A write runs in a transaction that the handle's witness has entered (see WriteWitness).
    // The transaction the write began is its own until its last row (a write that returns rows,
    // INSERT … RETURNING, gives them one step at a time).
    if (writes_ && !sqlite3_stmt_busy(statement_)) ownsTransaction_ = connection_.startWrite();
    HandleSafety::startWork();
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    inUse_ = false;
    // Cleared before endWrite() is called: if that throws, neither reset() nor the destructor ends
    // the same transaction a second time.
    const bool own = std::exchange(ownsTransaction_, false);
    if (rc == SQLITE_DONE) {
        // Read before endWrite(), so nothing it runs can alter the number. While witnessing_ is
        // set, the count of the earlier write is left as it was.
        if (writes_ && !connection_.witnessing_)
            connection_.changes_ = sqlite3_changes(connection_.db_);
        if (own) {
            sqlite3_reset(statement_);
            connection_.endWrite(true, true);
        }
        return false;
    }
    // Let go of the statement (and of any lock it holds) before the error goes up.
    const EngineError e = connection_.error(rc);
    // The error was built first because later calls on the handle can replace its message.
    // endWrite() is told of the failure even when the transaction is not this statement's own.
    sqlite3_reset(statement_);
    connection_.endWrite(own, false);
    throw e;
}

void SqliteStatement::reset() {
    // A write given up before its last row has done its work (the rows it returns are only
    // read out): its own transaction ends as it would have.
    if (std::exchange(ownsTransaction_, false)) {
        sqlite3_reset(statement_);
        connection_.endWrite(true, true);
    }
    sqlite3_reset(statement_);
    // sqlite3_reset() keeps the bound values, so they are cleared separately, and bound_ with them
    // to stay in step. A parameter not bound in the next run is then NULL.
    sqlite3_clear_bindings(statement_);
    bound_.clear();
    inUse_ = false;
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(statement_);
}

QString SqliteStatement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(statement_, column));
}

// Text and blobs are copied, so the result stays valid after the next step(). SQL NULL becomes an
// invalid QVariant, which bindValue() turns back into NULL.
QVariant SqliteStatement::value(int column) const {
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

// SQLite converts whatever the column holds: NULL reads as 0 and the text "12" as 12. Use value()
// or cell() where NULL and 0 must be told apart.
qint64 SqliteStatement::int64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

// Copies no text or blob: bytes points into SQLite's memory and holds only until the next step(),
// reset() or destruction of the statement. NULL leaves the cell as it was constructed.
ColumnCell SqliteStatement::cell(int column) const {
    sqlite3_value* value = sqlite3_column_value(statement_, column);
    ColumnCell cell;
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            cell.type = ColumnCell::Type::Integer;
            cell.integer = sqlite3_value_int64(value);
            break;
        case SQLITE_FLOAT:
            cell.type = ColumnCell::Type::Real;
            cell.real = sqlite3_value_double(value);
            break;
        case SQLITE_TEXT:
            cell.type = ColumnCell::Type::Text;
            cell.bytes = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                        sqlite3_value_bytes(value));
            break;
        case SQLITE_BLOB:
            cell.type = ColumnCell::Type::Blob;
            cell.bytes = QByteArrayView(static_cast<const char*>(sqlite3_value_blob(value)),
                                        sqlite3_value_bytes(value));
            break;
        default:
            break;
    }
    return cell;
}

}  // namespace ostrel::store
