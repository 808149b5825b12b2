/*
 * Runs one SQL statement on a shared PostgresConnection and reads its rows. Values are bound
 * first; the first step() sends the statement and keeps its whole result, and later steps only
 * move the current row, which value(), int64() and cell() read. To run again, call reset(), which
 * also drops the bound values, then bind and step. From its second run on the statement is
 * prepared on the server, and that preparation counts only while the connection's generation and
 * the parameter types stay the same. Column names and counts can be asked before a run, at the
 * price of extra exchanges with the server.
 */
#include "store/engine/postgres/PostgresStatement.h"

#include <libpq-fe.h>

#include <QDate>
#include <cmath>

#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/engine/postgres/PostgresConnection.h"
#include "store/engine/postgres/PostgresErrors.h"

namespace ostrel::store {

namespace {

// Type numbers of the server's built-in types (pg_type.oid).
constexpr unsigned BoolType = 16, ByteaType = 17, Int8Type = 20, Int2Type = 21, Int4Type = 23,
                   OidType = 26, TextType = 25, Float4Type = 700, Float8Type = 701,
                   NumericType = 1700;

// The type a value is sent as: whole numbers and reals as themselves, texts (and nothing) as a
// text whose type the server takes from where it stands.
unsigned typeOf(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return 0;
    switch (value.typeId()) {
        // A truth value goes as an integer too, so textOf() must write it as 1 or 0; the two
        // functions have to agree on every type.
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return Int8Type;
        case QMetaType::Double:
        case QMetaType::Float:
            return Float8Type;
        case QMetaType::QByteArray:
            return ByteaType;
        default:
            return 0;
    }
}

QByteArray textOf(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? "1" : "0";
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            // The server's 8-byte integer is signed, so an unsigned value of 2^63 or more goes as
            // the negative number with the same bits: 18446744073709551615 is sent as -1.
            return QByteArray::number(qint64(value.toULongLong()));
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = value.toDouble();
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
            // Seventeen significant digits bring any double back unchanged: 0.1 goes as
            // 0.10000000000000001.
            return QByteArray::number(d, 'g', 17);
        }
        case QMetaType::QDate:
            return ShortDate::toIso(value.toDate()).toUtf8();
        case QMetaType::QByteArray:
            return value.toByteArray();
        default:
            if (value.canConvert<qlonglong>() && typeOf(value) == Int8Type)
                return QByteArray::number(value.toLongLong());
            return value.toString().toUtf8();
    }
}

}  // namespace

PostgresStatement::PostgresStatement(PostgresConnection& connection, QByteArray text)
    : connection_(connection), text_(std::move(text)) {}

// Uses the connection, which must therefore outlive the statement. Nothing is deallocated when the
// preparation belongs to an earlier session, which took it along, or when the transaction has
// failed, as the server then refuses commands until the rollback.
PostgresStatement::~PostgresStatement() {
    PQclear(result_);
    PQclear(description_);
    if (!name_.isEmpty() && preparedGeneration_ == connection_.generation() &&
        PQstatus(connection_.handle()) == CONNECTION_OK &&
        PQtransactionStatus(connection_.handle()) != PQTRANS_INERROR)
        deallocate(name_);
}

void PostgresStatement::deallocate(const QByteArray& name) const {
    const QByteArray text = "DEALLOCATE " + name;
    PQclear(connection_.exchange([&](pg_conn* c) { return PQsendQuery(c, text.constData()); }));
}

// Anything that does not start with SELECT or SHOW counts as a write, a WITH query included. Such
// a statement is refused to a user without write grants and is not repeated once it may have
// reached the server.
bool PostgresStatement::isRead() const {
    const QByteArray start = text_.trimmed().left(6).toUpper();
    return start == "SELECT" || start.startsWith("SHOW");
}

void PostgresStatement::bind(int position, const QVariant& value) {
    if (position < 1) return;
    if (value.typeId() == QMetaType::QString && value.toString().contains(QChar(0)))
        throw EngineError(errors::ControlCharacter,
                          QStringLiteral("A text holding a NUL character can't be sent to the "
                                         "server."));
    // Positions start at 1 and may come in any order. Binding position 3 first makes three
    // entries, and 1 and 2 go as NULL unless they are bound later.
    if (bound_.size() < std::size_t(position)) bound_.resize(std::size_t(position));
    bound_[std::size_t(position) - 1] = value;
}

std::vector<unsigned> PostgresStatement::types() const {
    std::vector<unsigned> types;
    types.reserve(bound_.size());
    for (const QVariant& v : bound_) {
        const unsigned type = typeOf(v);
        // Once textsTyped_ is set, values without a type of their own, such as texts and dates,
        // are declared as text; nulls stay undeclared.
        types.push_back(type == 0 && textsTyped_ && v.isValid() && !v.isNull() ? TextType : type);
    }
    return types;
}

void PostgresStatement::run() {
    connection_.reopenIfLost();
    if (!connection_.writesGranted() && !isRead())
        throw EngineError(errors::ReadOnly,
                          QStringLiteral("This register is open read-only for you."));
    const int count = int(bound_.size());
    // Owns the bytes that values points into, so it must stay unchanged until the last execute()
    // below, repeats included. A null pointer in values is sent as NULL.
    std::vector<QByteArray> texts(bound_.size());
    std::vector<const char*> values(bound_.size(), nullptr);
    std::vector<int> lengths(bound_.size(), 0), formats(bound_.size(), 0);
    for (int i = 0; i < count; ++i) {
        const QVariant& v = bound_[std::size_t(i)];
        if (!v.isValid() || v.isNull()) continue;
        texts[std::size_t(i)] = textOf(v);
        values[std::size_t(i)] = texts[std::size_t(i)].constData();
        lengths[std::size_t(i)] = int(texts[std::size_t(i)].size());
        // Bytes go in binary form (1), unescaped and with their length, so zero bytes survive;
        // everything else goes as text.
        formats[std::size_t(i)] = v.typeId() == QMetaType::QByteArray ? 1 : 0;
    }
    // Returns the result unchecked, so that run() can look at its state and repeat the statement
    // before an error is thrown.
    const auto execute = [&](const std::vector<unsigned>& types) -> pg_result* {
        const bool current = !name_.isEmpty() && preparedGeneration_ == connection_.generation();
        // New types need a new preparation: a parameter bound as 5 and later as 5.5 changes from
        // Int8Type to Float8Type.
        if ((!current || preparedTypes_ != types) && runs_ > 1) {
            // A statement that runs again is worth preparing: the server plans it once.
            const QByteArray name = connection_.newStatementName();
            pg_result* made = connection_.exchange([&](pg_conn* c) {
                return PQsendPrepare(c, name.constData(), text_.constData(), count,
                                     reinterpret_cast<const Oid*>(types.data()));
            });
            if (PQresultStatus(made) != PGRES_COMMAND_OK) return made;
            PQclear(made);
            // The old preparation goes only after the new one has succeeded; one from an earlier
            // session no longer exists and needs no deallocation.
            if (current) deallocate(name_);
            name_ = name;
            preparedTypes_ = types;
            preparedGeneration_ = connection_.generation();
        }
        // The closing 0 in both calls asks for results as text, which the parsing in value(),
        // int64() and cell() relies on.
        if (!name_.isEmpty() && preparedGeneration_ == connection_.generation() &&
            preparedTypes_ == types)
            return connection_.exchange([&](pg_conn* c) {
                return PQsendQueryPrepared(c, name_.constData(), count, values.data(),
                                           lengths.data(), formats.data(), 0);
            });
        return connection_.exchange([&](pg_conn* c) {
            return PQsendQueryParams(c, text_.constData(), count,
                                     reinterpret_cast<const Oid*>(types.data()), values.data(),
                                     lengths.data(), formats.data(), 0);
        });
    };
    ++runs_;
    // Read before sending. Inside a transaction a lost connection takes the earlier statements
    // with it, so repeating this one alone would store only a part.
    const bool onItsOwn = !connection_.inTransaction();
    pg_result* result = execute(types());
    if (onItsOwn && PQstatus(connection_.handle()) != CONNECTION_OK &&
        !connection_.lastTimedOut()) {
        // The connection was lost under the statement. A read, or a write the server provably
        // never got, is run once more on a new connection; a write that may have been stored is
        // not run twice, and its caller is told that its fate is not known.
        PQclear(result);
        if (!connection_.lastSentNothing() && !isRead())
            throw EngineError(errors::InDoubt,
                              QStringLiteral("The connection to the server of the register %1 "
                                             "was lost before it answered: the change may or may "
                                             "not have been stored.")
                                  .arg(connection_.name()));
        // A new connection has a new generation, so execute() does not use the old name_ but
        // prepares again, or sends the text on a first run.
        connection_.reopenIfLost();
        result = execute(types());
    }
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (!textsTyped_ && state && qstrcmp(state, "42P18") == 0) {
        // A text whose type the statement does not tell ("? IS NULL") is sent as a text.
        PQclear(result);
        // Stays set for later runs, which then declare their texts at once; it also limits this
        // repeat to one.
        textsTyped_ = true;
        result = execute(types());
        state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    }
    if (state && qstrcmp(state, "42501") == 0 && isRead()) {
        // Built before the result is cleared, because the message lives inside the result.
        const EngineError e = PostgresErrors::notReadable(
            connection_.name(),
            QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)));
        PQclear(result);
        throw e;
    }
    // When check() throws, result_ stays null and the next step() runs the statement anew.
    // Otherwise the result is kept until reset() or the destructor.
    result_ = connection_.check(result);
    rows_ = PQntuples(result_);
    row_ = -1;
}

bool PostgresStatement::step() {
    if (!result_) run();
    // With two rows, row_ goes from -1 to 0 and 1, then rests at 2. Further calls keep returning
    // false and do not run the statement again.
    if (row_ + 1 < rows_) {
        ++row_;
        return true;
    }
    row_ = rows_;
    return false;
}

// Keeps name_, the prepared types and the count of runs, so the next run can use the preparation.
void PostgresStatement::reset() {
    PQclear(result_);
    result_ = nullptr;
    row_ = -1;
    rows_ = 0;
    bound_.clear();
}

void PostgresStatement::describe() const {
    // A description outlives reset(), so the server is asked at most once.
    if (result_ || description_) return;
    // The columns of a statement that has not run yet: the server describes it without running.
    connection_.reopenIfLost();
    const QByteArray name = connection_.newStatementName();
    PQclear(connection_.check(connection_.exchange([&](pg_conn* c) {
        return PQsendPrepare(c, name.constData(), text_.constData(), 0, nullptr);
    })));
    description_ = connection_.check(connection_.exchange(
        [&](pg_conn* c) { return PQsendDescribePrepared(c, name.constData()); }));
    // The temporary preparation can go at once: description_ is held on this side and does not
    // need it.
    deallocate(name);
}

int PostgresStatement::columnCount() const {
    describe();
    return PQnfields(result_ ? result_ : description_);
}

QString PostgresStatement::columnName(int column) const {
    describe();
    return QString::fromUtf8(PQfname(result_ ? result_ : description_, column));
}

QVariant PostgresStatement::value(int column) const {
    // A NULL and a missing current row both read as an empty QVariant.
    if (!result_ || row_ < 0 || row_ >= rows_ || PQgetisnull(result_, row_, column)) return {};
    const char* text = PQgetvalue(result_, row_, column);
    const int length = PQgetlength(result_, row_, column);
    switch (PQftype(result_, column)) {
        case BoolType:
            return QVariant(qlonglong(text[0] == 't' ? 1 : 0));
        case Int2Type:
        case Int4Type:
        case Int8Type:
        case OidType:
            return QVariant(QByteArray::fromRawData(text, length).toLongLong());
        case Float4Type:
        case Float8Type:
        case NumericType: {
            // A whole number reads as one, as a file's numbers do.
            const double d = QByteArray::fromRawData(text, length).toDouble();
            // Doubles hold whole numbers exactly up to 2^53, a little above 9.0e15. So 12.0 reads
            // as the integer 12, while 12.5, 1e16, NaN and the infinities stay doubles.
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
                return QVariant(qlonglong(d));
            return QVariant(d);
        }
        case ByteaType: {
            size_t size = 0;
            // The buffer belongs to libpq, so it is copied into data and released with PQfreemem.
            unsigned char* bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            QByteArray data(reinterpret_cast<const char*>(bytes), qsizetype(size));
            PQfreemem(bytes);
            return QVariant(data);
        }
        default:
            return QVariant(QString::fromUtf8(text, length));
    }
}

// Skips the column's type, so it suits integer columns: NULL gives 0, and so does a text that is
// no whole number, such as 2.5.
qint64 PostgresStatement::int64(int column) const {
    if (!result_ || row_ < 0 || row_ >= rows_ || PQgetisnull(result_, row_, column)) return 0;
    return QByteArray::fromRawData(PQgetvalue(result_, row_, column),
                                   PQgetlength(result_, row_, column))
        .toLongLong();
}

ColumnCell PostgresStatement::cell(int column) const {
    ColumnCell cell;
    if (!result_ || row_ < 0 || row_ >= rows_ || PQgetisnull(result_, row_, column)) return cell;
    const char* text = PQgetvalue(result_, row_, column);
    const int length = PQgetlength(result_, row_, column);
    switch (PQftype(result_, column)) {
        case ByteaType: {
            size_t size = 0;
            unsigned char* bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            // The cell only views these bytes, so they are kept in a member; the next bytea cell
            // read from this statement replaces them.
            unescaped_ = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
            PQfreemem(bytes);
            cell.type = ColumnCell::Type::Blob;
            cell.bytes = unescaped_;
            return cell;
        }
        case BoolType:
        case Int2Type:
        case Int4Type:
        case Int8Type:
        case OidType:
        case Float4Type:
        case Float8Type:
        case NumericType: {
            // As value() reads them: a whole number reads as one.
            const QVariant v = value(column);
            if (v.typeId() == QMetaType::Double) {
                cell.type = ColumnCell::Type::Real;
                cell.real = v.toDouble();
            } else {
                cell.type = ColumnCell::Type::Integer;
                cell.integer = v.toLongLong();
            }
            return cell;
        }
        default:
            cell.type = ColumnCell::Type::Text;
            // Points straight into result_ without a copy, so it must not be used after reset() or
            // the statement's end.
            cell.bytes = QByteArrayView(text, length);
            return cell;
    }
}

}  // namespace ostrel::store
