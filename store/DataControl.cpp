/*
 * Keeps one current row over a table or a query, shows it in the bound controls and writes their
 * changes back. A refresh opens the file, builds a keyset for the record source and settles on the
 * first row; a move first leaves the old row, which validates and writes it, then steps, settles
 * and shows the new one. The place is held in at, current, gapRow, position, eof and bof, which
 * have to change together. Edits come from bound controls, from fields set by name and from grid
 * cells held for one row at a time, and each write ends by bringing the row list and the current
 * row up to date.
 */
#include "store/DataControl.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <optional>

#include "store/Connection.h"
#include "store/ErrorNumbers.h"
#include "store/FieldBinding.h"
#include "store/KeysetQuery.h"
#include "store/NetworkFile.h"
#include "store/OtherUserChange.h"
#include "store/ResultPages.h"
#include "store/RowWriter.h"
#include "store/Schema.h"
#include "store/SharedConnection.h"
#include "store/SqlText.h"

namespace ostrel::store {

namespace {

// The function-local static gives all controls in the program one message function, built on first
// use. It is empty until setOwnMessage fills it, so it has to be tested before it is called.
std::function<void(const QString&)>& ownMessage() {
    static std::function<void(const QString&)> show;
    return show;
}

EngineError noCurrentRecord() {
    return EngineError(errors::NoCurrentRecord, QStringLiteral("No current record."));
}

EngineError fieldNotFound(const QString& name) {
    return EngineError(errors::FieldNotFound,
                       QStringLiteral("There is no field '%1' in this record source.").arg(name));
}

EngineError notSupported(const QString& what) {
    return EngineError(
        errors::NotSupported,
        QStringLiteral("%1 is not supported in this mode of the data control.").arg(what));
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool canHoldNull(const FieldDef& field) {
    return Schema::mayBeEmpty(field);
}

}  // namespace

// Where the control stands: on a row, in the gap a deleted row left, or before the first or past
// the last row.
enum class At { Row, Gap, Bof, Eof };

// All of the control's state; the public methods below read and write it directly. At Row, current
// holds a value; at Gap, current is empty, gapRow holds the deleted row and both end flags are
// false.
class DataControl::Impl {
public:
    explicit Impl(DataControl* owner) : q(owner) {}

    DataControl* q;
    QString name;
    QString databaseName;
    Mode mode = Mode::Table;
    QString source;
    QVariantList parameters;
    QString indexName;       // table mode, schema spelling; empty for the stored order
    bool openTried = false;  // a refresh ran, whether or not it could open the source
    int openings = 0;        // refreshes that opened the record source anew

    std::shared_ptr<Connection> connection;  // shared with the other controls on the file
    // Points into the schema and isn't owned. It is set by the last set-up and closeQuietly leaves
    // it alone.
    const TableDef* table = nullptr;
    QStringList fields;     // of the record source, schema spelling
    QStringList keyFields;  // fields whose change can move a row in or out of its place
    std::unique_ptr<KeysetQuery> keyset;
    // Keysets let go by earlier refreshes on this handle, with their prepared statements: a
    // refresh of the same source with other values reuses them.
    std::vector<std::unique_ptr<KeysetQuery>> spareKeysets;
    // Mutable because rows() makes the list on first demand, from const methods too. It refers to
    // the keyset, so it has to be let go before the keyset is replaced.
    mutable std::unique_ptr<ResultPages> pages;  // query mode at once; table mode for grids
    // The last choice between walking the order's index and sorting the matching rows, for the
    // source and values it was made for. Both give the same rows in the same order, so a choice
    // is reused for some refreshes before the rows are counted again.
    struct SortChoice {
        QString source;
        QVariantList values;
        bool sorted = false;
        int uses = 0;
    };
    std::optional<SortChoice> sortChoice;

    // Both end flags true means there are no rows at all. A move that runs off one end sets just
    // that end's flag.
    At at = At::Eof;
    bool eof = true;
    bool bof = true;
    std::optional<ResultRow> current;  // the row at At::Row
    std::optional<ResultRow> gapRow;   // table mode: the deleted row whose place is kept
    // Counted from 0. At a gap it is the place where the following row now stands. A negative
    // value at At::Row means the row has no known place in the list.
    int position = -1;                 // query mode: of the current row or of the gap

    // A grid row's changed cells, not yet written.
    struct HeldRow {
        qint64 rowid = 0;
        RowWriter::Values values;
        // Taken once per held row, not once per cell, so that the final write is compared with
        // what the user saw before typing anything.
        RowWriter::Values asRead;  // the row when its first cell was typed
    };
    std::optional<HeldRow> held;

    EditMode editMode = EditMode::None;
    // Names are kept in the schema's spelling, which lets setField and collect compare them
    // exactly.
    RowWriter::Values named;  // fields set by name on the pending row
    // Survives closing and refreshing, so a row written before a refresh can still be found by its
    // rowid afterwards.
    std::optional<qint64> lastModified;

    // Not owned. showRow, changed and collect call through these pointers, so a binding has to be
    // unbound before it is destroyed.
    std::vector<FieldBinding*> bindings;
    QString caption;
    bool navigatorEnabled = true;
    bool navigatorVisible = true;

    // The connection doubles as the open flag: resetting it is what closes the control, and
    // methods that need the keyset or the table test this first.
    bool isOpen() const { return connection != nullptr; }
    void requireOpen() const {
        if (!isOpen()) throw noCurrentRecord();
    }

    // Opening and closing.
    void open();
    void setUpTable();
    void setUpQuery();
    void makeKeyset(const QStringList& orderFields, const QString& condition,
                    const QVariantList& conditionValues, bool byOffset, bool sortMatches);
    void spareKeyset();
    void closeQuietly();
    ResultPages& rows() const;

    // Rows and fields.
    int fieldIndex(const QString& field) const;
    QVariant shownValue(const QString& field) const;
    const QVariant* namedValue(const QString& field) const;
    bool changed() const;
    RowWriter::Values collect(bool withNamed) const;
    bool touchesKeys(const RowWriter::Values& values) const;

    // Events and showing.
    void validate(int action, bool& save) const {
        // With no handler set, save keeps the value the caller gave it, which is true at each call
        // here.
        if (q->onValidate) q->onValidate(action, save);
    }
    void showRow();
    void reposition() const {
        if (q->onReposition) q->onReposition();
    }

    // Leaving a row and writing.
    void leave(int action);
    void writeChanged();
    // The bound controls aren't told. A caller that wants them to show the stored row again calls
    // showRow afterwards.
    void dropPending() {
        editMode = EditMode::None;
        named.clear();
    }
    void commitPending();
    void writeValues(qint64 rowid, const RowWriter::Values& values);
    void afterCellsWritten(qint64 rowid, const RowWriter::Values& values);
    void writeHeld();
    QVariantList withHeld(const ResultRow& row) const;  // its values, held ones put in
    void writeShown();
    RowWriter::Values asRead() const;
    RowWriter::Values asReadOf(const ResultRow& row) const;
    void writeUnchanged(qint64 rowid, const RowWriter::Values& values);
    void writeUnchanged(qint64 rowid, const RowWriter::Values& values,
                        const RowWriter::Values& read);
    void afterInsert();
    void afterWrite(qint64 rowid, bool keysMoved);
    void refreshCurrent(qint64 rowid);

    // Moves.
    struct Target {
        // An empty row means the step found nothing. The position counts in query mode alone;
        // table mode fills in a value that is not used for moving.
        std::optional<ResultRow> row;
        int position = -1;
    };
    void move(int action, bool stayInside);
    Target step(int action);
    Target firstRow();
    Target lastRow();
    void arrive(const Target& target, At missed) {
        // The place is settled first because showRow reads it, and the reposition handler runs
        // last so that it already finds the new row current and shown.
        settle(target, missed);
        showRow();
        reposition();
    }
    void settle(const Target& target, At missed);
    void arriveEmpty();
    const ResultRow* placeRow() const;
};

// ---- opening and closing ----

// The handle stays open from one refresh to the next on the same file (shared with the other
// controls open on it); the statements are made anew for the record source.
void DataControl::Impl::open() {
    ++openings;
    // The list refers to the keyset, so it goes before the keyset is put among the spares.
    pages.reset();
    spareKeyset();
    // Another file means another connection. The spare keysets were prepared on the old one, so
    // closeQuietly drops them along with it.
    if (!connection || connection->path() != databaseName) {
        closeQuietly();
        connection = SharedConnection::open(databaseName);
        NetworkFile::opened(databaseName);
    }
    try {
        if (mode == Mode::Table)
            setUpTable();
        else
            setUpQuery();
    } catch (...) {
        // A source that can't be set up leaves the control closed, not half open with a connection
        // and no keyset.
        closeQuietly();
        throw;
    }
}

// Table mode walks a whole table, in the order of one index or in stored order. Every field of the
// table is read, so an index field can always be found among the row's values.
void DataControl::Impl::setUpTable() {
    const QString tableName = SqlText::tableName(source);
    table = tableName.isEmpty() ? nullptr : Schema::table(tableName);
    if (!table)
        throw EngineError(errors::TableNotFound,
                          QStringLiteral("The record source '%1' names no table.").arg(source));
    fields.clear();
    for (const FieldDef& f : table->fields) fields << f.name;
    QStringList order;
    if (!indexName.isEmpty()) {
        const IndexDef* index = table->index(indexName);
        // An index name left from an earlier table may not exist in this one. It is then cleared
        // and the order list stays empty, so the rows come in stored order and no error is raised.
        if (!index)
            indexName.clear();
        else
            order << index->field;
    }
    keyFields = order;
    makeKeyset(order, QString(), {}, false, false);
}

// Builds the query's order, condition and values, chooses how pages are read, then makes the
// keyset and its list. A bare table name is first turned into a select of all its fields, so both
// kinds of source share the rest of the path.
void DataControl::Impl::setUpQuery() {
    const QString tableName = SqlText::tableName(source);
    const SqlQuery query =
        tableName.isEmpty() ? SqlText::parse(source) : SqlText::parse("select * from " + tableName);
    table = Schema::table(query.table);
    fields = query.resultFields();
    QString condition;
    QVariantList conditionValues;
    QStringList order = query.orderBy;
    // For a condition on A ordered by B the key fields are B and A. Writing A or B makes the list
    // be counted again, while writing C replaces that one row in place.
    keyFields = order;
    if (query.where) {
        const auto& w = *query.where;
        condition = query.conditionText();
        conditionValues = query.boundValues(parameters);
        // Without an order of its own the rows come in the order of the condition's field (by
        // rowid among equal values), which lets its index serve every page.
        if (order.isEmpty()) order << w.field;
        keyFields << w.field;
    }
    // A key field that may hold NULL can't bound a keyset page; the condition's own field can't
    // be NULL in a row that meets it.
    bool byOffset = false;
    // One such field among several is enough to switch the whole keyset to reading by offset.
    for (const QString& f : order)
        if (canHoldNull(*table->field(f)) && !(query.where && sameName(query.where->field, f)))
            byOffset = true;
    // This keyset is made even when sorting wins below, because the row count and the last rowid
    // are asked of it. It then becomes a spare when the sorting one takes over.
    makeKeyset(order, condition, conditionValues, byOffset, false);
    // Rows on or before a date in the order of another field: walking that field's index and
    // skipping the rows that don't meet the condition costs, per page, about the table's size
    // over the number of rows that meet it; finding them by the condition's index and sorting
    // costs that number. The cheaper is taken, by a count that stops at the break-even point.
    if (query.where && query.where->compare == SqlQuery::Compare::OnOrBefore && !byOffset &&
        !sameName(order.front(), query.where->field)) {
        constexpr int ReusedFor = 16;
        // The opening that counts is use 1 and the choice serves up to use 16; the 17th opening
        // counts again. Another source text or other condition values also force a new count.
        if (!sortChoice || sortChoice->source != source || sortChoice->values != conditionValues ||
            sortChoice->uses >= ReusedFor) {
            // The last rowid stands in for the table's size. With 10000 it gives 16 * 100 = 1600:
            // fewer than 1600 matching rows are sorted, 1600 or more are walked by the index.
            // PageSize is the lower bound, so small tables don't fall below one page.
            const qint64 breakEven = qMax<qint64>(
                ResultPages::PageSize, qint64(16 * std::sqrt(double(keyset->lastRowid()))));
            sortChoice = SortChoice{source, conditionValues, !keyset->hasAtLeast(breakEven), 0};
        }
        ++sortChoice->uses;
        if (sortChoice->sorted) makeKeyset(order, condition, conditionValues, byOffset, true);
    }
    // In query mode the moves themselves go through this list, so it is made at once.
    pages = std::make_unique<ResultPages>(*keyset);
}

// Puts the current keyset away, then looks for a spare with the same statements before preparing
// new ones. A refresh of the same source with other values therefore finds the keyset it has just
// put away and merely gives it the new values.
void DataControl::Impl::makeKeyset(const QStringList& orderFields, const QString& condition,
                                   const QVariantList& conditionValues, bool byOffset,
                                   bool sortMatches) {
    pages.reset();
    spareKeyset();
    KeysetQuery::Source wanted{table->name,     fields,   orderFields, condition,
                               conditionValues, byOffset, sortMatches};
    // The loop ends as soon as a match is taken, since erasing from the vector makes the iterator
    // unusable.
    for (auto it = spareKeysets.begin(); it != spareKeysets.end(); ++it)
        if ((*it)->sameStatements(wanted)) {
            keyset = std::move(*it);
            spareKeysets.erase(it);
            keyset->setConditionValues(conditionValues);
            return;
        }
    keyset = std::make_unique<KeysetQuery>(*connection, std::move(wanted));
}

// The current keyset goes to the spares (the oldest spare is let go when there are enough).
void DataControl::Impl::spareKeyset() {
    // The move below leaves keyset null, so when open has already called this, the call in
    // makeKeyset does nothing.
    if (!keyset) return;
    constexpr size_t MaxSpares = 4;
    // With four spares the first, which is the oldest, goes before the new one is added, so there
    // are never more than four.
    if (spareKeysets.size() >= MaxSpares) spareKeysets.erase(spareKeysets.begin());
    spareKeysets.push_back(std::move(keyset));
}

// Lets everything go without validating or writing, so held cells and a pending row are lost;
// callers that want them kept write first. The order matters: the list uses the keyset and the
// keysets use the connection. Field names, the last modified row and the sort choice stay.
void DataControl::Impl::closeQuietly() {
    pages.reset();
    keyset.reset();
    spareKeysets.clear();
    connection.reset();
    current.reset();
    gapRow.reset();
    at = At::Eof;
    eof = bof = true;
    position = -1;
    held.reset();
    dropPending();
}

// Needs a keyset, so callers check that the control is open. In table mode the list is made here
// when something first asks for rows by number; a table used without a grid never pays for it.
ResultPages& DataControl::Impl::rows() const {
    if (!pages) pages = std::make_unique<ResultPages>(*keyset);
    return *pages;
}

// ---- rows and fields ----

int DataControl::Impl::fieldIndex(const QString& field) const {
    // The index found also fits a row's values, because the keyset is given this same list of
    // fields.
    for (int i = 0; i < int(fields.size()); ++i)
        if (sameName(fields[i], field)) return i;
    return -1;
}

// The pointer leads into the pending fields and holds until that list is next changed; null means
// the field wasn't set by name.
const QVariant* DataControl::Impl::namedValue(const QString& field) const {
    for (const auto& [n, v] : named)
        if (sameName(n, field)) return &v;
    return nullptr;
}

// What a bound control shows: the pending row's value, or the current row's, or nothing.
QVariant DataControl::Impl::shownValue(const QString& field) const {
    // In Edit a field not set by name falls through to the current row's stored value; in AddNew
    // it shows as empty, although the earlier row is still kept in current.
    if (editMode != EditMode::None)
        if (const QVariant* v = namedValue(field)) return *v;
    if (editMode == EditMode::AddNew || at != At::Row || !current) return {};
    const int i = fieldIndex(field);
    return i < 0 ? QVariant() : current->values.value(i);
}

// A field set by name counts as a change even when the value equals the stored one. Bound controls
// answer for themselves.
bool DataControl::Impl::changed() const {
    if (!named.empty()) return true;
    for (const FieldBinding* b : bindings)
        if (b->boundChanged()) return true;
    return false;
}

// The values to write: every bound control's, then the fields set by name over them.
RowWriter::Values DataControl::Impl::collect(bool withNamed) const {
    // All bound values are taken, changed or not. If two controls are bound to one field it
    // appears once, with the later binding's value, and a binding whose field isn't in the table
    // is passed over.
    RowWriter::Values values;
    const auto put = [&values](const QString& field, const QVariant& value) {
        for (auto& [n, v] : values)
            if (n == field) {
                v = value;
                return;
            }
        values.emplace_back(field, value);
    };
    for (const FieldBinding* b : bindings)
        if (const FieldDef* f = table->field(b->boundField())) put(f->name, b->boundValue());
    if (withNamed)
        for (const auto& [n, v] : named) put(n, v);
    return values;
}

bool DataControl::Impl::touchesKeys(const RowWriter::Values& values) const {
    for (const auto& [n, v] : values)
        for (const QString& k : keyFields)
            if (sameName(n, k)) return true;
    return false;
}

void DataControl::Impl::showRow() {
    // The loop runs over a copy, because a control that binds or unbinds while it shows its value
    // would change the vector being walked.
    const std::vector<FieldBinding*> shown = bindings;
    for (FieldBinding* b : shown) b->showValue(shownValue(b->boundField()));
    emit q->rowChanged();
}

// ---- leaving a row and writing ----

// Validate, then the changed row is written (or the change dropped). A failed write throws and
// leaves everything as it was, the pending row included.
void DataControl::Impl::leave(int action) {
    // Held cells are written before the handler is asked, so refusing the save drops the pending
    // row but doesn't take the cells back. If this write fails, the handler isn't called at all.
    writeHeld();
    bool save = true;
    validate(action, save);
    if (!save) {
        dropPending();
        return;
    }
    writeChanged();
}

// A pending row in which nothing was changed is dropped without a write, so leaving an untouched
// new row inserts nothing. With no edit pending, text typed into bound controls is still enough to
// have the current row written.
void DataControl::Impl::writeChanged() {
    if (editMode != EditMode::None) {
        if (changed())
            commitPending();
        else
            dropPending();
    } else if (at == At::Row && current && changed()) {
        writeShown();
    }
}

// Writes without comparing the row with an earlier reading, unlike writeUnchanged. An update that
// finds no such row is reported as no current record.
void DataControl::Impl::writeValues(qint64 rowid, const RowWriter::Values& values) {
    if (!RowWriter::update(*connection, *table, rowid, values)) throw noCurrentRecord();
    afterCellsWritten(rowid, values);
}

void DataControl::Impl::writeHeld() {
    if (!held || !isOpen()) return;
    const HeldRow row = *held;
    // Let go before the write, so a failed write isn't tried again on the next move, and handlers
    // called during the write no longer find the cells held.
    held.reset();
    writeUnchanged(row.rowid, row.values, row.asRead);
    afterCellsWritten(row.rowid, row.values);
}

// A row written from a grid: the current row shows it when it is that row.
void DataControl::Impl::afterCellsWritten(qint64 rowid, const RowWriter::Values& values) {
    lastModified = rowid;
    // Asked before afterWrite, which reads the row again and may turn it into a gap; the bound
    // controls must then be emptied too. While an edit is pending they are left alone so that
    // typed values stay.
    const bool shown = at == At::Row && current && current->rowid == rowid;
    afterWrite(rowid, touchesKeys(values));
    if (shown && editMode == EditMode::None) showRow();
}

// Writes the pending row whether or not anything changed; writeChanged makes that test for its
// callers. An update throws when the row has meanwhile become a gap.
void DataControl::Impl::commitPending() {
    const RowWriter::Values values = collect(true);
    if (editMode == EditMode::AddNew) {
        // If the insert throws, dropPending isn't reached and the new row stays pending for
        // another try. After a success the row that was current before AddNew is current again;
        // the new one is found through lastModified.
        const qint64 rowid = RowWriter::insert(*connection, *table, values);
        lastModified = rowid;
        dropPending();
        afterInsert();
        return;
    }
    if (at != At::Row || !current) throw noCurrentRecord();
    // Copied, because afterWrite may replace or empty current while the rowid is still in use.
    const qint64 rowid = current->rowid;
    writeUnchanged(rowid, values);
    lastModified = rowid;
    dropPending();
    afterWrite(rowid, touchesKeys(values));
}

// Writes the current row from the bound controls with no edit pending, so there are no fields set
// by name to add. Callers make sure that there is a current row.
void DataControl::Impl::writeShown() {
    const RowWriter::Values values = collect(false);
    const qint64 rowid = current->rowid;
    writeUnchanged(rowid, values);
    lastModified = rowid;
    afterWrite(rowid, touchesKeys(values));
}

// The current row's fields as they were read.
RowWriter::Values DataControl::Impl::asRead() const {
    return current ? asReadOf(*current) : RowWriter::Values();
}

RowWriter::Values DataControl::Impl::asReadOf(const ResultRow& row) const {
    RowWriter::Values values;
    for (int i = 0; i < fields.size() && i < row.values.size(); ++i)
        values.emplace_back(fields.at(i), row.values.at(i));
    return values;
}

// Writes the current row only while it is as it was read. When another user wrote or deleted
// it meanwhile, nothing is written, the pending change is dropped and the row is shown as it
// is stored now.
void DataControl::Impl::writeUnchanged(qint64 rowid, const RowWriter::Values& values) {
    try {
        writeUnchanged(rowid, values, asRead());
    } catch (const EngineError& e) {
        // The inner call has read the row again but shows nothing while an edit is pending, so the
        // edit is dropped first and then the row shown. On other errors the pending row stays, so
        // the user can correct it.
        if (OtherUserChange::is(e)) {
            dropPending();
            showRow();
        }
        throw;
    }
}

void DataControl::Impl::writeUnchanged(qint64 rowid, const RowWriter::Values& values,
                                       const RowWriter::Values& read) {
    const auto outcome = RowWriter::updateUnchanged(*connection, *table, rowid, values, read);
    if (outcome == RowWriter::Outcome::Written) return;
    // Nothing was written, yet what is in memory is out of date. The keys are taken as moved
    // because it isn't known which fields the other user changed.
    afterWrite(rowid, true);
    if (editMode == EditMode::None) showRow();
    throw outcome == RowWriter::Outcome::Changed ? OtherUserChange::changed()
                                                 : OtherUserChange::deleted();
}

// A new row may land anywhere in the order: positions are counted again.
void DataControl::Impl::afterInsert() {
    // Empties the list object and keeps it, unlike pages.reset(), which would destroy it.
    if (pages) pages->reset();
    if (at == At::Row && current) refreshCurrent(current->rowid);
    emit q->rowsChanged();
}

// The list is brought up to date before the current row, since refreshCurrent looks for the row's
// position in it. The signal comes last, when both agree.
void DataControl::Impl::afterWrite(qint64 rowid, bool keysMoved) {
    if (pages) {
        if (keysMoved || mode == Mode::Table) {
            // Either the row may now stand elsewhere or its old place can't be relied on, so the
            // list is read anew. Otherwise the one row is replaced and the positions stay.
            pages->reset();
        } else if (const auto row = keyset->byRowid(rowid, false)) {
            pages->patch(*row);
        }
    }
    if (at == At::Row && current && current->rowid == rowid) refreshCurrent(rowid);
    emit q->rowsChanged();
}

// Reads the current row again; in query mode its position is found again when it may have moved.
void DataControl::Impl::refreshCurrent(qint64 rowid) {
    const auto row = keyset->byRowid(rowid, false);
    if (!row) {
        // Someone else deleted it: the place stays, as after Delete.
        gapRow = current;
        current.reset();
        at = At::Gap;
        return;
    }
    current = row;
    if (mode == Mode::Query) {
        // Here held is the row now standing at the old position, not the held grid cells. If it is
        // still the same row, the search by rowid is saved.
        const ResultRow* held = rows().row(position);
        if (!held || held->rowid != rowid) position = rows().locate(rowid);
    }
}

// ---- moves ----

const ResultRow* DataControl::Impl::placeRow() const {
    // For a deleted row its kept copy serves as the starting point, so table mode can go on from
    // the place where it stood.
    if (at == At::Row && current) return &*current;
    if (at == At::Gap && gapRow) return &*gapRow;
    return nullptr;
}

// In query mode the position is 0 even without a row, as settle ignores it then. Table mode asks
// the keyset for one row and never touches the list.
DataControl::Impl::Target DataControl::Impl::firstRow() {
    if (mode == Mode::Query)
        return {rows().row(0) ? std::optional(*rows().row(0)) : std::nullopt, 0};
    auto found = keyset->first(1, true);
    if (found.empty()) return {};
    return {std::move(found.front()), 0};
}

DataControl::Impl::Target DataControl::Impl::lastRow() {
    if (mode == Mode::Query) {
        // The last position is known only once the list has been read to its end, so this can be
        // costly for a large query. With no rows the last position is -1, for which the list gives
        // no row.
        rows().fetchAll();
        const int last = rows().knownCount() - 1;
        const ResultRow* row = rows().row(last);
        return {row ? std::optional(*row) : std::nullopt, last};
    }
    auto found = keyset->last(1, true);
    if (found.empty()) return {};
    return {std::move(found.front()), 0};
}

// Finds where a move leads and changes nothing of the place itself; an empty target is left to
// move to interpret.
DataControl::Impl::Target DataControl::Impl::step(int action) {
    switch (action) {
        case MoveFirstAction:
            return firstRow();
        case MoveLastAction:
            return lastRow();
        case MoveNextAction:
            if (at == At::Bof) return firstRow();
            if (mode == Mode::Query) {
                // After the row at 4 is deleted, the row that followed it stands at 4, so next
                // from the gap is 4 and previous is 3. From a row still at 4, next is 5. A row
                // without a place starts again at 0.
                const int next = at == At::Gap ? position : position < 0 ? 0 : position + 1;
                const ResultRow* row = rows().row(next);
                return {row ? std::optional(*row) : std::nullopt, next};
            }
            if (const ResultRow* from = placeRow()) {
                // The search goes by the row's key, not by a number, which is why it also works
                // from a row that no longer exists.
                auto found = keyset->after(*from, 1, true);
                if (!found.empty()) return {std::move(found.front()), 0};
            }
            return {};
        case MovePreviousAction:
            if (at == At::Eof) return lastRow();
            if (mode == Mode::Query) {
                // The current row may have no place in the list, for instance when a write moved
                // it out of the condition. Previous then starts from the end, as next starts from
                // the beginning.
                if (at == At::Row && position < 0) return lastRow();
                const int previous = position - 1;
                const ResultRow* row = rows().row(previous);
                return {row ? std::optional(*row) : std::nullopt, previous};
            }
            if (const ResultRow* from = placeRow()) {
                auto found = keyset->before(*from, 1, true);
                if (!found.empty()) return {std::move(found.front()), 0};
            }
            return {};
        default:
            return {};
    }
}

// The one place where a found or missed row is turned into the control's position. The argument
// missed is Eof or Bof and counts only when the target has no row, so exactly one end flag is then
// set.
void DataControl::Impl::settle(const Target& target, At missed) {
    if (target.row) {
        current = target.row;
        gapRow.reset();
        at = At::Row;
        position = target.position;
        eof = bof = false;
    } else {
        current.reset();
        gapRow.reset();
        at = missed;
        eof = missed == At::Eof;
        bof = missed == At::Bof;
        // Past the last row the position is the number of known rows: with 10 rows at 0 to 9 it
        // becomes 10.
        position = missed == At::Bof ? -1 : (pages ? pages->knownCount() : -1);
    }
}

// Both flags are set, which tells an empty record source from a move that ran past one end.
void DataControl::Impl::arriveEmpty() {
    current.reset();
    gapRow.reset();
    at = At::Eof;
    eof = bof = true;
    position = -1;
}

// With stayInside, as the navigator asks, a step past an end returns to the last or first row.
// Without it, the first moveNext past the last row lands at Eof quietly and the next one throws.
void DataControl::Impl::move(int action, bool stayInside) {
    requireOpen();
    // Checked before leaving, so a move that can't go anywhere neither calls the handler nor
    // writes.
    if (!stayInside && ((action == MoveNextAction && at == At::Eof) ||
                        (action == MovePreviousAction && at == At::Bof)))
        throw noCurrentRecord();
    // Must come before the step: a write can change the row's place in the order, and the step has
    // to start from the new one.
    leave(action);
    Target target = step(action);
    // On the last of 10 rows, next finds nothing and becomes a move to the last row, so the same
    // row is shown again and reposition is raised.
    if (!target.row && stayInside && (action == MoveNextAction || action == MovePreviousAction))
        target = step(action == MoveNextAction ? MoveLastAction : MoveFirstAction);
    if (!target.row && (stayInside || action == MoveFirstAction || action == MoveLastAction)) {
        // Read before arriveEmpty changes it: the bound controls need emptying only if a row was
        // shown.
        const bool hadRow = at == At::Row;
        arriveEmpty();
        if (hadRow) showRow();
        if (stayInside) return;
        throw noCurrentRecord();
    }
    arrive(target, action == MovePreviousAction ? At::Bof : At::Eof);
}

// ---- DataControl ----

DataControl::DataControl(const QString& name, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(this)) {
    d->name = name;
    setObjectName(name);
}

DataControl::~DataControl() {
    // Changes not yet written are dropped and no handler is called; close is the way to have them
    // validated and written.
    d->closeQuietly();
}

void DataControl::setDatabaseName(const QString& path) {
    // Merely remembered. The file is opened, or exchanged for another, at the next refresh.
    d->databaseName = path;
}
QString DataControl::databaseName() const {
    return d->databaseName;
}
void DataControl::setMode(Mode mode) {
    d->mode = mode;
}
DataControl::Mode DataControl::mode() const {
    return d->mode;
}

void DataControl::setRecordSource(const QString& source, const QVariantList& parameters) {
    // The source isn't checked here; a name or query that doesn't fit shows up as an error from
    // refresh.
    d->source = source;
    d->parameters = parameters;
}

QString DataControl::recordSource() const {
    return d->source;
}
QVariantList DataControl::parameters() const {
    return d->parameters;
}

void DataControl::refresh() {
    // Set before anything can throw, so a failed refresh counts as a try as well.
    d->openTried = true;
    // Called on its own because leave is skipped when the control stands at a gap or an end with
    // no edit pending, and cells may be held even then.
    d->writeHeld();
    if (d->isOpen() && (d->at == At::Row || d->editMode != EditMode::None))
        d->leave(MoveFirstAction);
    d->open();
    // If the opening above throws, this isn't reached: the control is closed and no signal is
    // sent.
    const Impl::Target first = d->firstRow();
    if (first.row)
        d->settle(first, At::Eof);
    else
        d->arriveEmpty();
    emit rowsChanged();
    d->showRow();
    d->reposition();
}

bool DataControl::isOpen() const {
    return d->isOpen();
}

// Opens at most once and reports a failure instead of throwing it. Closing doesn't clear
// openTried, so a control that was closed isn't opened again here.
void DataControl::openIfNeeded() {
    // A source the form already tried to open has had its say: its failure was reported then.
    if (d->isOpen() || d->openTried) return;
    try {
        refresh();
    } catch (const EngineError& e) {
        reportError(e);
    }
}

void DataControl::close() {
    if (!d->isOpen()) {
        d->dropPending();
        return;
    }
    bool save = true;
    // The handler is asked before the held cells are written, unlike in leave, so refusing the
    // save loses them together with the pending row.
    d->validate(CloseAction, save);
    if (save) {
        try {
            d->writeHeld();
            d->writeChanged();
        } catch (const EngineError& e) {
            // A failed write is reported, not thrown, and the control closes all the same.
            reportError(e);
        }
    }
    d->closeQuietly();
}

void DataControl::moveFirst() {
    d->move(MoveFirstAction, false);
}
void DataControl::movePrevious() {
    d->move(MovePreviousAction, false);
}
void DataControl::moveNext() {
    d->move(MoveNextAction, false);
}
void DataControl::moveLast() {
    d->move(MoveLastAction, false);
}
bool DataControl::eof() const {
    return d->eof;
}
bool DataControl::bof() const {
    return d->bof;
}

bool DataControl::hasCurrentRow() const {
    // During AddNew the earlier row is still in current, but it isn't the row being worked on, so
    // the answer is no.
    return d->isOpen() && d->at == At::Row && d->editMode != EditMode::AddNew;
}

void DataControl::addNew() {
    d->requireOpen();
    // Writes whatever was pending, an earlier new row included, before the new one begins. If that
    // throws, the earlier edit is still in force.
    d->leave(AddNewAction);
    d->editMode = EditMode::AddNew;
    d->named.clear();
    d->showRow();
    d->reposition();
}

void DataControl::edit() {
    d->requireOpen();
    // A second call changes nothing, so neither a pending new row nor fields already set are lost.
    if (d->editMode != EditMode::None) return;
    if (d->at != At::Row) throw noCurrentRecord();
    d->editMode = EditMode::Edit;
    d->named.clear();
}

void DataControl::update() {
    if (!d->isOpen() || d->editMode == EditMode::None)
        throw EngineError(errors::UpdateWithoutEdit,
                          QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    bool save = true;
    d->validate(UpdateAction, save);
    // A refused save goes through cancelUpdate, which also shows the stored row again.
    if (!save) {
        cancelUpdate();
        return;
    }
    // An explicit update writes even if nothing was changed. After AddNew the next line shows the
    // row that was current before it.
    d->commitPending();
    d->showRow();
}

void DataControl::updateRecord() {
    // Writes without calling the validate handler, so it doesn't call back into a handler that
    // uses it to save the row itself.
    d->requireOpen();
    if (d->editMode != EditMode::None)
        d->commitPending();
    else if (d->at == At::Row && d->current)
        d->writeShown();
    else
        throw noCurrentRecord();
    d->showRow();
}

bool DataControl::changed() const {
    // Held grid cells aren't counted here; hasHeldCells tells about those.
    if (!d->isOpen()) return false;
    if (d->editMode != EditMode::None) return d->changed();
    return d->at == At::Row && d->current && d->changed();
}

void DataControl::cancelUpdate() {
    if (d->editMode == EditMode::None) return;
    d->dropPending();
    d->showRow();
}

void DataControl::deleteCurrent() {
    d->requireOpen();
    if (d->at != At::Row) throw noCurrentRecord();
    // Changes in the row are written first. A handler that refuses the save drops those changes
    // but doesn't stop the delete.
    d->leave(DeleteAction);
    // Tested again because leaving can find that the row is gone, which turns the place into a
    // gap.
    if (d->at != At::Row || !d->current) throw noCurrentRecord();
    const qint64 rowid = d->current->rowid;
    RowWriter::remove(*d->connection, *d->table, rowid);
    d->gapRow = d->current;
    d->current.reset();
    d->at = At::Gap;
    // Rows before the position keep their places; those from it on have moved up by one. The bound
    // controls aren't shown again here, so they keep the deleted row's values until the next move.
    if (d->pages) d->pages->dropFrom(d->mode == Mode::Query ? d->position : 0);
    emit rowsChanged();
}

std::vector<std::pair<QString, QVariant>> DataControl::fieldsAsRead() const {
    d->requireOpen();
    if (d->at != At::Row || !d->current) throw noCurrentRecord();
    return d->asRead();
}

DataControl::EditMode DataControl::editMode() const {
    return d->editMode;
}

QVariant DataControl::field(const QString& name) const {
    d->requireOpen();
    // During an edit, fields set by name come first, then the stored row; a new row gives an empty
    // value. Text typed into a bound control isn't seen here.
    if (d->editMode != EditMode::None) {
        if (const QVariant* v = d->namedValue(name)) return *v;
        const int i = d->fieldIndex(name);
        if (i < 0) throw fieldNotFound(name);
        if (d->editMode == EditMode::AddNew || !d->current) return {};
        return d->current->values.value(i);
    }
    const int i = d->fieldIndex(name);
    if (i < 0) throw fieldNotFound(name);
    if (d->at != At::Row || !d->current) throw noCurrentRecord();
    return d->current->values.value(i);
}

void DataControl::setField(const QString& name, const QVariant& value) {
    if (!d->isOpen() || d->editMode == EditMode::None)
        throw EngineError(errors::UpdateWithoutEdit,
                          QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    // Looked up in the table, not in the record source's fields, so a field that the query doesn't
    // select can be set too.
    const FieldDef* f = d->table->field(name);
    if (!f) throw fieldNotFound(name);
    for (auto& [n, v] : d->named)
        if (n == f->name) {
            v = value;
            return;
        }
    d->named.emplace_back(f->name, value);
}

QStringList DataControl::fieldNames() const {
    return d->fields;
}

void DataControl::setIndex(const QString& indexName) {
    if (d->mode != Mode::Table) throw notSupported(QStringLiteral("Index"));
    const TableDef* table = d->table;
    // Allows the index to be chosen before the first refresh, when no table has been set up yet.
    if (!table) table = Schema::table(SqlText::tableName(d->source));
    if (!table)
        throw EngineError(errors::TableNotFound,
                          QStringLiteral("The record source '%1' names no table.").arg(d->source));
    if (indexName.trimmed().isEmpty()) {
        d->indexName.clear();
    } else {
        const IndexDef* index = table->index(indexName.trimmed());
        if (!index)
            throw EngineError(
                errors::IndexNotFound,
                QStringLiteral("'%1' is not an index of %2.").arg(indexName, table->name));
        d->indexName = index->name;
    }
    if (!d->isOpen()) return;
    // The same row stays current; only the order it is walked in changes.
    QStringList order;
    if (!d->indexName.isEmpty()) order << table->index(d->indexName)->field;
    d->keyFields = order;
    d->makeKeyset(order, QString(), {}, false, false);
    // The key in a row belongs to the order it was read in. Since next and previous search from
    // that key, the current row and the gap row get new ones; with no index the key becomes empty.
    const auto rekey = [&](std::optional<ResultRow>& row) {
        if (!row) return;
        row->key.clear();
        for (const QString& f : order)
            row->key.append(d->keyset->keyOf(f, row->values.value(d->fieldIndex(f))));
    };
    rekey(d->current);
    rekey(d->gapRow);
}

QString DataControl::index() const {
    return d->indexName;
}

void DataControl::seek(const QString& comparison, const QVariant& key) {
    if (d->mode != Mode::Table) throw notSupported(QStringLiteral("Seek"));
    d->requireOpen();
    if (d->indexName.isEmpty())
        throw EngineError(errors::NoCurrentIndex,
                          QStringLiteral("Seek needs a current index; none is set."));
    const QString c = comparison.trimmed();
    if (c != QLatin1String(">=") && c != QLatin1String("="))
        throw EngineError(
            errors::SyntaxError,
            QStringLiteral("Seek takes \">=\" or \"=\", not \"%1\".").arg(comparison));
    // The mode, index and comparison are checked above, so a wrong call doesn't write the current
    // row.
    d->leave(FindAction);
    const auto found = d->keyset->seek(c == QLatin1String("="), key);
    // A key that isn't found is no error: the control stands at Eof with no current row, and the
    // caller tests eof.
    d->arrive(Impl::Target{found, 0}, At::Eof);
}

int DataControl::absolutePosition() const {
    if (d->mode == Mode::Table) throw notSupported(QStringLiteral("AbsolutePosition"));
    // Positions start at 0, and -1 stands for no position. During AddNew the earlier row's
    // position isn't given out.
    if (!d->isOpen() || d->editMode == EditMode::AddNew || d->at != At::Row) return -1;
    return d->position;
}

DataControl::Bookmark DataControl::lastModified() const {
    if (!d->lastModified) throw noCurrentRecord();
    return *d->lastModified;
}

DataControl::Bookmark DataControl::bookmark() const {
    if (!hasCurrentRow()) throw noCurrentRecord();
    return d->current->rowid;
}

void DataControl::setBookmark(Bookmark bookmark) {
    d->requireOpen();
    // The row being left is written before the bookmark is looked up. If the bookmark isn't found,
    // the call throws and the place stays as it was.
    d->leave(BookmarkAction);
    Impl::Target target;
    if (d->mode == Mode::Table) {
        target.row = d->keyset->byRowid(bookmark, false);
    } else {
        // In query mode the row must also be in the result; table mode reads it directly by rowid.
        target.position = d->rows().locate(bookmark);
        if (const ResultRow* row = d->rows().row(target.position)) target.row = *row;
    }
    if (!target.row) throw noCurrentRecord();
    d->arrive(target, At::Eof);
}

int DataControl::fetchedRowCount() const {
    if (!d->isOpen()) return 0;
    ResultPages& rows = d->rows();
    // A grid starts with the rows of the first chunk read with their values; it asks for more
    // only when its last row comes into view.
    if (rows.knownCount() == 0 && !rows.atEnd()) rows.row(0);
    return rows.knownCount();
}

bool DataControl::canFetchMore() const {
    return d->isOpen() && !d->rows().atEnd();
}

void DataControl::fetchMore() {
    if (!d->isOpen()) return;
    // A grid taller than the first chunk reads on to the end of the first page; then keys go in
    // larger steps, as the grid is scrolled down.
    ResultPages& rows = d->rows();
    // With ten rows short of a page, ten are asked for; from a full page on, a whole chunk of
    // keys.
    rows.fetchMore(rows.knownCount() < ResultPages::PageSize
                       ? ResultPages::PageSize - rows.knownCount()
                       : ResultPages::KeyChunk);
}

QVariantList DataControl::rowValues(int row) const {
    if (!d->isOpen()) return {};
    const ResultRow* r = d->rows().row(row);
    if (!r) return {};
    return d->withHeld(*r);
}

QVariantList DataControl::Impl::withHeld(const ResultRow& row) const {
    QVariantList values = row.values.toList();
    if (!held || held->rowid != row.rowid) return values;
    for (const auto& [name, value] : held->values) {
        const int i = fieldIndex(name);
        if (i >= 0 && i < values.size()) values[i] = value;
    }
    return values;
}

// Reads from the keyset in chunks and leaves the grid's list and the current row alone; held cells
// are put into their row. The function given must not close or refresh the control, since the loop
// keeps a reference to its keyset.
void DataControl::forEachRow(const std::function<void(const QVariantList& values)>& take) const {
    if (!d->isOpen()) return;
    constexpr int Chunk = 1024;
    KeysetQuery& query = *d->keyset;
    qint64 offset = 0;
    std::vector<ResultRow> rows =
        query.byOffset() ? query.atOffset(0, Chunk, true) : query.first(Chunk, true);
    while (!rows.empty()) {
        for (const ResultRow& row : rows) take(d->withHeld(row));
        // With 2500 rows the chunks are 1024, 1024 and 452, and the short one ends the loop. With
        // 2048 rows a third, empty read ends it.
        if (int(rows.size()) < Chunk) return;
        offset += qint64(rows.size());
        rows = query.byOffset() ? query.atOffset(offset, Chunk, true)
                                : query.after(rows.back(), Chunk, true);
    }
}

QStringList DataControl::columnTexts(const QString& field) const {
    d->requireOpen();
    for (const QString& name : d->fields)
        if (name.compare(field, Qt::CaseInsensitive) == 0) return d->keyset->texts(name);
    throw fieldNotFound(field);
}

void DataControl::writeCell(int row, const QString& field, const QVariant& value) {
    d->requireOpen();
    const ResultRow* r = d->rows().row(row);
    if (!r) throw noCurrentRecord();
    const FieldDef* f = d->table->field(field);
    if (!f) throw fieldNotFound(field);
    // Written at once and without comparison with an earlier reading. The rowid is passed by
    // value, as the write may empty the list that r points into.
    d->writeValues(r->rowid, {{f->name, value}});
}

void DataControl::holdCell(int row, const QString& field, const QVariant& value) {
    d->requireOpen();
    const ResultRow* r = d->rows().row(row);
    if (!r) throw noCurrentRecord();
    // Passed on by rowid, because holding a cell may first write another row and so invalidate r
    // and the row number.
    holdCellOf(r->rowid, field, value);
}

void DataControl::holdCellOf(qint64 rowid, const QString& field, const QVariant& value) {
    d->requireOpen();
    // Cells of one row are held at a time. Going on to another row writes the first one, and if
    // that fails the new cell isn't held.
    if (d->held && d->held->rowid != rowid) d->writeHeld();
    const FieldDef* f = d->table->field(field);
    if (!f) throw fieldNotFound(field);
    // Works on a copy, so a refused value leaves the cells held before it untouched.
    Impl::HeldRow next = d->held ? *d->held : Impl::HeldRow{rowid, {}, {}};
    if (!d->held)
        if (const auto stored = d->keyset->byRowid(rowid, false))
            next.asRead = d->asReadOf(*stored);
    // Typing the same cell again replaces its value, so each field appears once.
    std::erase_if(next.values, [&](const auto& v) { return sameName(v.first, f->name); });
    next.values.emplace_back(f->name, value);
    // The file's rules are asked now, by a write that is taken back, so that a refused value is
    // told at once and never held.
    Connection& connection = *d->connection;
    connection.begin();
    try {
        // All cells held for the row are tried together with the new one, because a rule may
        // involve several fields. The throw for a missing row also passes through the rollback
        // below.
        if (!RowWriter::update(connection, *d->table, next.rowid, next.values))
            throw noCurrentRecord();
    } catch (...) {
        connection.rollback();
        throw;
    }
    connection.rollback();
    d->held = std::move(next);
}

bool DataControl::hasHeldCells() const {
    return d->held.has_value();
}

qint64 DataControl::heldRowid() const {
    // 0 stands for no held row.
    return d->held ? d->held->rowid : 0;
}

void DataControl::writeHeldCells() {
    d->writeHeld();
}

void DataControl::dropHeldCells() {
    // No signal is sent, so the caller has to have the row painted again.
    d->held.reset();
}

QVariantList DataControl::shownValues(const ResultRow& row) const {
    return d->withHeld(row);
}

void DataControl::deleteRow(int row) {
    d->requireOpen();
    const ResultRow* r = d->rows().row(row);
    if (!r) throw noCurrentRecord();
    deleteRowOf(r->rowid);
}

void DataControl::deleteRowOf(qint64 rowid) {
    d->requireOpen();
    // Cells held for the row being deleted are pointless to write, while those of another row are
    // written first so that they aren't left waiting.
    if (d->held && d->held->rowid == rowid)
        d->held.reset();
    else
        d->writeHeld();
    if (!RowWriter::remove(*d->connection, *d->table, rowid)) throw noCurrentRecord();
    if (d->at == At::Row && d->current && d->current->rowid == rowid) {
        d->gapRow = d->current;
        d->current.reset();
        d->at = At::Gap;
        // The current row may have no place in the list, in which case the whole list is dropped
        // from 0.
        if (d->pages) d->pages->dropFrom(qMax(0, d->position));
    } else {
        if (d->pages) d->pages->reset();
        // The current row's place in the list may have moved up by one.
        if (d->mode == Mode::Query && d->at == At::Row && d->current)
            d->position = d->rows().locate(d->current->rowid);
    }
    emit rowsChanged();
}

// Reads a stretch of rows straight from the keyset, for a view that keeps its own window. The
// result is in record order whichever way it was read. After and Before give nothing without a
// starting row.
std::vector<ResultRow> DataControl::windowRows(WindowRead read, const ResultRow* from,
                                               qint64 offset, int limit) const {
    if (!d->isOpen() || limit <= 0) return {};
    KeysetQuery& query = *d->keyset;
    std::vector<ResultRow> rows;
    switch (read) {
        case WindowRead::First:
            rows = query.first(limit, true);
            break;
        case WindowRead::Last:
            // Reading by offset can't start from the end, so Last and Before give no rows there
            // and the caller has to use an offset.
            rows = query.byOffset() ? std::vector<ResultRow>() : query.last(limit, true);
            break;
        case WindowRead::After:
            if (from)
                rows = query.byOffset() ? query.atOffset(offset, limit, true)
                                        : query.after(*from, limit, true);
            break;
        case WindowRead::Before:
            if (from && !query.byOffset()) rows = query.before(*from, limit, true);
            break;
        case WindowRead::AtOffset:
            rows = query.atOffset(qMax<qint64>(0, offset), limit, true);
            break;
    }
    // The keyset gives these nearest first: the last 3 of 10 rows come as 10, 9, 8 and are turned
    // into 8, 9, 10.
    if (read == WindowRead::Last || read == WindowRead::Before)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

int DataControl::openings() const {
    return d->openings;
}

bool DataControl::readsByKey() const {
    // Tells a view whether it may use Last and Before, or has to go by offset.
    return d->isOpen() && !d->keyset->byOffset();
}

qint64 DataControl::estimatedRowCount() const {
    // Taken from the last rowid instead of a count, so rowids left unused by deleted rows make it
    // larger than the real number.
    return d->isOpen() ? d->keyset->lastRowid() : 0;
}

int DataControl::currentRowNumber() const {
    // Gives -1 in table mode, where absolutePosition throws.
    if (d->mode != Mode::Query || !hasCurrentRow()) return -1;
    return d->position;
}

void DataControl::bind(FieldBinding* binding) {
    if (!binding) return;
    // Binding twice has no effect; a second entry would have the control shown twice for each row.
    for (FieldBinding* b : d->bindings)
        if (b == binding) return;
    d->bindings.push_back(binding);
    // A control bound after the opening shows the row at once, without waiting for the next move.
    // With no current row it is given an empty value.
    binding->showValue(d->shownValue(binding->boundField()));
}

void DataControl::unbind(FieldBinding* binding) {
    std::erase(d->bindings, binding);
}

void DataControl::setCaption(const QString& caption) {
    // Setting the same value sends no signal, so a handler that sets it back doesn't start a loop.
    if (d->caption == caption) return;
    d->caption = caption;
    emit navigatorChanged();
}

QString DataControl::caption() const {
    return d->caption;
}

void DataControl::setNavigatorEnabled(bool on) {
    if (d->navigatorEnabled == on) return;
    d->navigatorEnabled = on;
    emit navigatorChanged();
}

bool DataControl::navigatorEnabled() const {
    return d->navigatorEnabled;
}

void DataControl::setNavigatorVisible(bool shown) {
    if (d->navigatorVisible == shown) return;
    d->navigatorVisible = shown;
    emit navigatorChanged();
}

bool DataControl::navigatorVisible() const {
    return d->navigatorVisible;
}

void DataControl::navigate(Action action) {
    if (!d->navigatorEnabled || !d->isOpen()) return;
    try {
        switch (action) {
            case MoveFirstAction:
            case MovePreviousAction:
            case MoveNextAction:
            case MoveLastAction:
                // Stays inside the rows, so pressing next on the last row keeps that row and
                // raises no error. Actions other than the four moves are ignored.
                d->move(action, true);
                break;
            default:
                break;
        }
    } catch (const EngineError& e) {
        reportError(e);
    }
}

void DataControl::reportError(const EngineError& error) {
    // The handler may set this to 0 to say that it has dealt with the error; any other value lets
    // the message be shown.
    int response = 1;
    if (onError) onError(error.number(), error.text(), response);
    if (response == 0) return;
    // Without a message function the text goes to the log under the control's name.
    if (ownMessage())
        ownMessage()(error.text());
    else
        qWarning("%s: %s", qPrintable(d->name), qPrintable(error.text()));
}

void DataControl::setOwnMessage(std::function<void(const QString& text)> show) {
    // Applies to every control at once. An empty function brings back the log output.
    ownMessage() = std::move(show);
}

}  // namespace ostrel::store
