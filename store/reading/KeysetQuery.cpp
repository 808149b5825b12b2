/*
 * Builds, prepares and runs the SQL that reads a record source in order, by key or by offset. The
 * reads that return rows go through run(), which takes a cached statement, binds what bindings()
 * lists, steps through the result and packs the cells into one shared buffer. sql() and bindings()
 * must agree on the numbering of parameters: the condition's values come first, then what the kind
 * of read needs. hasAtLeast(), texts() and lastRowid() work outside run(), with statements of
 * their own.
 */
#include "store/reading/KeysetQuery.h"

#include <algorithm>

#include "store/engine/Connection.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

QString quoted(const QString& name) {
    return '"' + name + '"';
}
// Numbered parameters let one bound value stand in several places, which keysAfter() needs: its
// branches repeat the same key fields and limit.
QString param(int position) {
    return '?' + QString::number(position);
}

// Runs reset() when a read is over, whatever happened, so no statement stays open.
class ResetOnExit {
public:
    explicit ResetOnExit(Statement& statement) : statement_(statement) {}
    // A destructor is noexcept unless declared otherwise, so an exception that left it would end
    // the program; hence the catch.
    ~ResetOnExit() {
        try {
            statement_.reset();
        } catch (...) {
            // The failure was already reported by the step that caused it.
        }
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    Statement& statement_;
};

}  // namespace

// An ordering field as it stands in ORDER BY and in the range terms of a keyset: a unary + keeps
// its collation but stops SQLite from walking its index, when the rows are to be sorted.
QString KeysetQuery::ordering(const QString& field) const {
    return source_.sortMatches ? connection_.dialect().unindexed(column(field)) : column(field);
}

// A text field is ordered and compared by its key (its value when it has none); the keys of a
// page's rows are read back, so the next page compares keys with keys.
QString KeysetQuery::column(const QString& field) const {
    return quoted(Schema::orderColumn(source_.table, field));
}

bool KeysetQuery::hasAtLeast(qint64 rows) {
    if (rows <= 0) return true;
    // Stepping over rows to an offset costs less than counting them through a subquery.
    const int c = int(source_.conditionValues.size());
    // The text depends on the condition and on how many values it has, not on the values
    // themselves, so the probe stays usable after setConditionValues() as long as their number is
    // the same.
    if (!atLeastProbe_) {
        QString text = "SELECT 1 FROM " + quoted(source_.table);
        if (!source_.condition.isEmpty()) text += " WHERE " + source_.condition;
        atLeastProbe_ = connection_.prepare(text + " LIMIT 1 OFFSET " + param(c + 1));
    }
    ResetOnExit resetOnExit(*atLeastProbe_);
    for (int i = 0; i < c; ++i) atLeastProbe_->bind(i + 1, source_.conditionValues[i]);
    // To ask for 100 rows, 99 are skipped and the step succeeds only if a hundredth exists.
    atLeastProbe_->bind(c + 1, rows - 1);
    return atLeastProbe_->step();
}

QStringList KeysetQuery::texts(const QString& column) {
    QString text = "SELECT " + quoted(column) + " FROM " + quoted(source_.table);
    if (!source_.condition.isEmpty()) text += " WHERE " + source_.condition;
    text += " ORDER BY " + orderClause(false);
    // Prepared anew for each call, because the column is part of the text.
    auto statement = connection_.prepare(text);
    // Declared after the statement and so destroyed before it: the reset still finds a live
    // statement.
    ResetOnExit resetOnExit(*statement);
    statement->bindAll(source_.conditionValues);
    QStringList values;
    while (statement->step()) {
        const Statement::Cell cell = statement->cell(0);
        values << (cell.type == Statement::Type::Text ? QString::fromUtf8(cell.bytes)
                                                      : statement->value(0).toString());
    }
    return values;
}

// Read once for the life of these statements: it only sizes the choice between walking an index
// and sorting, which a register that grows by some rows meanwhile does not change.
qint64 KeysetQuery::lastRowid() {
    // The optional tells "not read yet" from a stored 0, so a table without rows is not probed
    // again either.
    if (lastRowid_) return *lastRowid_;
    auto probe = connection_.prepare("SELECT max(" + quoted(Schema::rowKey()) + ") FROM " +
                                     quoted(source_.table));
    ResetOnExit resetOnExit(*probe);
    lastRowid_ = probe->step() ? probe->int64(0) : 0;
    return *lastRowid_;
}

KeysetQuery::KeysetQuery(Connection& connection, Source source)
    : connection_(connection), source_(std::move(source)) {}

// Defined here, where Statement is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete it.
KeysetQuery::~KeysetQuery() = default;

// The condition's values are compared by number alone, because their number shifts every parameter
// after them: with two values the limit of a first read is ?3, with three it is ?4.
bool KeysetQuery::sameStatements(const Source& other) const {
    return source_.table == other.table && source_.columns == other.columns &&
           source_.orderFields == other.orderFields && source_.condition == other.condition &&
           source_.conditionValues.size() == other.conditionValues.size() &&
           source_.byOffset == other.byOffset && source_.sortMatches == other.sortMatches &&
           source_.derived == other.derived;
}

QString KeysetQuery::selectList(bool withValues) const {
    // run() finds cells by counting columns, so the order here is fixed: the rowid at 0, then the
    // source's columns and the derived values from 1 on. A change here needs the same change
    // there.
    QStringList list{quoted(Schema::rowKey())};
    if (withValues) {
        for (const QString& c : source_.columns) list << quoted(c);
        for (const QString& e : source_.derived) list << '(' + e + ')';
        if (Schema::hasRowVersion(source_.table)) list << connection_.dialect().rowVersion();
    }
    // The ordering fields are selected as column() gives them, in the form the range terms
    // compare, so they can be bound again as the start of the next page.
    for (const QString& k : source_.orderFields) list << column(k);
    return list.join(", ");
}

QString KeysetQuery::orderClause(bool descending) const {
    const SqlDialect& dialect = connection_.dialect();
    QStringList terms;
    const TableDef* table = Schema::table(source_.table);
    for (const QString& k : source_.orderFields) {
        const FieldDef* field = table ? table->field(k) : nullptr;
        terms << dialect.ordered(ordering(k), descending, field && Schema::mayBeEmpty(*field));
    }
    // The rowid makes the order total: rows with equal ordering fields still have a fixed
    // sequence, so no row is repeated or skipped between pages. It takes the same direction as the
    // other terms, which makes the descending order the exact mirror of the ascending one.
    terms << dialect.ordered(quoted(Schema::rowKey()), descending, false);
    return terms.join(", ");
}

// The rows after (or before) a key, in order: one branch per number of leading key fields that
// stay equal, nearest first.
QString KeysetQuery::keysAfter(bool descending, bool withValues) const {
    // With one condition value and the ordering fields a and b, ?1 is the condition's, ?2 and ?3
    // are the key, ?4 is the rowid and ?5 the limit. The branches are then a = ?2 AND b = ?3 AND
    // rowid > ?4, next a = ?2 AND b > ?3, and last a > ?2.
    const int c = int(source_.conditionValues.size());
    const int m = int(source_.orderFields.size());
    const QString beyond = descending ? QStringLiteral(" < ") : QStringLiteral(" > ");
    const QString limit = param(c + m + 2);
    const QString head =
        QString("SELECT %1 FROM %2 WHERE ").arg(selectList(withValues), quoted(source_.table));
    // Each branch is sorted and limited by itself, so none returns more rows than the whole read
    // may need.
    const QString tail = " ORDER BY " + orderClause(descending) + " LIMIT " + limit;
    QStringList branches;
    for (int j = m; j >= 0; --j) {
        QStringList terms;
        // The parentheses keep an OR inside the condition from taking in the key terms joined to
        // it by AND.
        if (!source_.condition.isEmpty()) terms << '(' + source_.condition + ')';
        for (int i = 0; i < j; ++i)
            terms << column(source_.orderFields[i]) + " = " + param(c + 1 + i);
        if (j == m)
            terms << quoted(Schema::rowKey()) + beyond + param(c + m + 1);
        else
            terms << ordering(source_.orderFields[j]) + beyond + param(c + 1 + j);
        branches << head + terms.join(" AND ") + tail;
    }
    // Without ordering fields the rowid branch is the only one and needs no wrapping.
    if (m == 0) return branches.front();
    // SQLite accepts ORDER BY and LIMIT only at the end of a compound select, so each branch
    // becomes a subquery.
    for (int i = 0; i < int(branches.size()); ++i)
        branches[i] = "SELECT * FROM (" + branches[i] + ") AS branch" + QString::number(i);
    // The joined select has no ORDER BY of its own: the rows are in order because the branches run
    // in turn, nearest first. The outer LIMIT cuts the sum of the branches, so later ones are not
    // read once enough rows are found.
    return branches.join(" UNION ALL ") + " LIMIT " + limit;
}

QString KeysetQuery::sql(Kind kind, bool withValues) const {
    const int c = int(source_.conditionValues.size());
    QStringList terms;
    // A row sought anywhere must be found even if it does not meet the condition. bindings()
    // leaves the condition's values out for this kind too, which is why its rowid is ?1.
    if (!source_.condition.isEmpty() && kind != Kind::RowAnywhere)
        terms << '(' + source_.condition + ')';
    QString order = " ORDER BY " + orderClause(false);
    QString limit;
    switch (kind) {
        case Kind::After:
            return keysAfter(false, withValues);
        case Kind::Before:
            return keysAfter(true, withValues);
        case Kind::First:
            limit = " LIMIT " + param(c + 1);
            break;
        case Kind::Last:
            order = " ORDER BY " + orderClause(true);
            limit = " LIMIT " + param(c + 1);
            break;
        case Kind::Offset:
            limit = " LIMIT " + param(c + 1) + " OFFSET " + param(c + 2);
            break;
        case Kind::SeekAtLeast:
        case Kind::SeekEqual: {
            // A seek compares the first ordering field alone, so it presupposes a source that has
            // one.
            const QString field = source_.orderFields.value(0);
            // column() and not ordering(): the field stands without the unary +, so SQLite may use
            // its index for the comparison even when the matches are sorted.
            terms << column(field) + (kind == Kind::SeekEqual ? " = " : " >= ") + param(c + 1);
            limit = QStringLiteral(" LIMIT 1");
            break;
        }
        case Kind::RowInSource:
            terms << quoted(Schema::rowKey()) + " = " + param(c + 1);
            // A rowid names one row at most, so neither order nor limit is needed.
            order.clear();
            break;
        case Kind::RowAnywhere:
            terms << quoted(Schema::rowKey()) + QStringLiteral(" = ?1");
            order.clear();
            break;
    }
    QString text = QString("SELECT %1 FROM %2").arg(selectList(withValues), quoted(source_.table));
    if (!terms.isEmpty()) text += " WHERE " + terms.join(" AND ");
    return text + order + limit;
}

QVariantList KeysetQuery::bindings(Kind kind, const ResultRow* from, const QVariant& value,
                                   int limit, qint64 offset) const {
    // Values are listed by position, the first for ?1, so their order here must follow the
    // numbering in sql().
    QVariantList values;
    if (kind != Kind::RowAnywhere) values = source_.conditionValues;
    switch (kind) {
        case Kind::After:
        case Kind::Before:
            // Without a row to start from, the key is filled with null values and the rowid with
            // 0, so the number of parameters still matches the text.
            for (int i = 0; i < int(source_.orderFields.size()); ++i)
                values << (from ? from->key.value(i) : QVariant());
            values << (from ? from->rowid : 0) << limit;
            break;
        case Kind::First:
        case Kind::Last:
            values << limit;
            break;
        case Kind::Offset:
            values << limit << offset;
            break;
        case Kind::SeekAtLeast:
        case Kind::SeekEqual:
            // The sought value is turned into the form the order column holds, so a key is
            // compared with a key.
            values << Schema::orderValue(source_.table, source_.orderFields.value(0), value);
            break;
        case Kind::RowInSource:
        case Kind::RowAnywhere:
            values << value;
            break;
    }
    return values;
}

Statement& KeysetQuery::statement(Kind kind, bool withValues) {
    // Two slots per kind, keys only and then with values: After is 2 in the enum and so takes
    // slots 4 and 5.
    auto& slot = statements_[size_t(int(kind) * 2 + (withValues ? 1 : 0))];
    if (!slot) slot = connection_.prepare(sql(kind, withValues));
    return *slot;
}

std::vector<ResultRow> KeysetQuery::run(Kind kind, bool withValues, const ResultRow* from,
                                        const QVariant& value, int limit, qint64 offset) {
    Statement& statement = this->statement(kind, withValues);
    // Placed before the binding, so a bind or a step that throws still leaves the statement reset.
    ResetOnExit resetOnExit(statement);
    const QVariantList values = bindings(kind, from, value, limit, offset);
    for (int i = 0; i < int(values.size()); ++i) statement.bind(i + 1, values[i]);

    const int valueCount = withValues ? int(source_.columns.size() + source_.derived.size()) : 0;
    const int keyCount = int(source_.orderFields.size());
    // The rows' cells go into one buffer, the rows made once the read is over.
    struct Place {
        qint64 rowid;
        int values;
        int key;
        qint64 version;
    };
    // Only starting offsets are noted during the read. Taking cells() inside the loop would share
    // the array, and the next add() would then have to copy it.
    std::vector<Place> places;
    // A very large limit reserves no more than 256 places up front, and a limit of 0 or less is
    // raised to 1, since a negative number cast to size_t would be huge.
    places.reserve(size_t(std::clamp(limit, 1, 256)));
    CellValues::Buffer buffer;
    while (statement.step()) {
        // The -1 offsets mean "nothing read": cells() turns them into empty rows, as when only
        // keys are wanted or the source has no ordering fields.
        Place place{statement.int64(0), -1, -1, -1};
        const int versions = withValues ? 1 : 0;
        if (valueCount > 0) place.values = buffer.add(statement, 1, valueCount);
        if (withValues) place.version = statement.int64(1 + valueCount);
        if (keyCount > 0) place.key = buffer.add(statement, 1 + valueCount + versions, keyCount);
        places.push_back(place);
    }
    std::vector<ResultRow> rows;
    rows.reserve(places.size());
    for (const Place& p : places)
        rows.push_back(ResultRow{p.rowid, buffer.cells(p.values), buffer.cells(p.key), p.version});
    return rows;
}

std::vector<ResultRow> KeysetQuery::first(int limit, bool withValues) {
    if (source_.byOffset) return atOffset(0, limit, withValues);
    return run(Kind::First, withValues, nullptr, {}, limit);
}

// The last row comes first: of rows 1 to 10, a limit of 3 gives 10, 9, 8.
std::vector<ResultRow> KeysetQuery::last(int limit, bool withValues) {
    return run(Kind::Last, withValues, nullptr, {}, limit);
}

// Only the rowid and the key of the starting row are used, so a row read without values serves as
// well.
std::vector<ResultRow> KeysetQuery::after(const ResultRow& from, int limit, bool withValues) {
    return run(Kind::After, withValues, &from, {}, limit);
}

// Nearest row first: before row 10, a limit of 3 gives 9, 8, 7. A caller that shows them in order
// must reverse them.
std::vector<ResultRow> KeysetQuery::before(const ResultRow& from, int limit, bool withValues) {
    return run(Kind::Before, withValues, &from, {}, limit);
}

// SQLite steps over the skipped rows, so unlike the keyset reads this costs more the greater the
// offset.
std::vector<ResultRow> KeysetQuery::atOffset(qint64 offset, int limit, bool withValues) {
    return run(Kind::Offset, withValues, nullptr, {}, limit, offset);
}

std::optional<ResultRow> KeysetQuery::seek(bool equal, const QVariant& value) {
    // The limit of 1 only sizes the reserve in run(), as a seek has LIMIT 1 in its text. Among
    // rows with equal values, the first in the source's order is returned.
    auto rows = run(equal ? Kind::SeekEqual : Kind::SeekAtLeast, true, nullptr, value, 1);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

QVariant KeysetQuery::keyOf(const QString& field, const QVariant& value) const {
    return Schema::orderValue(source_.table, field, value);
}

std::optional<ResultRow> KeysetQuery::byRowid(qint64 rowid, bool inSource) {
    // The rowid travels as the value argument, which bindings() appends as the last parameter for
    // both kinds.
    auto rows = run(inSource ? Kind::RowInSource : Kind::RowAnywhere, true, nullptr, rowid, 1);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

}  // namespace ostrel::store
