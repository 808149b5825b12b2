#include "store/records/DataControlImpl.h"

namespace ostrel::store {

// ---- opening and closing ----

// The handle stays open from one refresh to the next on the same file (shared with the other
// controls open on it); the statements are made anew for the record source.
void DataControl::Impl::open() {
    ++openings;
    pages.reset();
    spareKeyset();
    if (!connection || connection->path() != databaseName) {
        closeQuietly();
        connection = SharedConnection::open(databaseName);
        NetworkFile::opened(databaseName);
        listen();
    }
    try {
        if (mode == Mode::Table)
            setUpTable();
        else
            setUpQuery();
    } catch (...) {
        closeQuietly();
        throw;
    }
}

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
        if (!index)
            indexName.clear();
        else
            order << index->field;
    }
    keyFields = order;
    makeKeyset(order, QString(), {}, false, false);
}

namespace {

// The last choice between walking the order's index and sorting the matching rows, for a source
// and the values it was made for on one register. Both give the same rows in the same order, so
// a choice is reused for some refreshes before the rows are counted again: by any control on the
// register, in this window or one opened later. A choice made before another program changed
// the rows can only cost time, never change what is read.
struct SortChoice {
    QString databaseName;
    QString source;
    QVariantList values;
    bool sorted = false;
    int uses = 0;  // none: not counted yet
};

SortChoice& sortChoiceFor(const QString& databaseName, const QString& source,
                          const QVariantList& values) {
    constexpr std::size_t Kept = 8;
    thread_local std::vector<SortChoice> choices;
    for (SortChoice& c : choices)
        if (c.databaseName == databaseName && c.source == source && c.values == values) return c;
    if (choices.size() >= Kept) choices.erase(choices.begin());
    choices.push_back({databaseName, source, values});
    return choices.back();
}

}  // namespace

void DataControl::Impl::setUpQuery() {
    const QString tableName = SqlText::tableName(source);
    const SqlQuery query =
        tableName.isEmpty() ? SqlText::parse(source) : SqlText::parse("select * from " + tableName);
    table = Schema::table(query.table);
    fields = query.resultFields();
    QString condition;
    QVariantList conditionValues;
    QStringList order = query.orderBy;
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
    for (const QString& f : order)
        if (canHoldNull(*table->field(f)) && !(query.where && sameName(query.where->field, f)))
            byOffset = true;
    makeKeyset(order, condition, conditionValues, byOffset, false);
    // Rows on or before a date in the order of another field: walking that field's index and
    // skipping the rows that don't meet the condition costs, per page, about the table's size
    // over the number of rows that meet it; finding them by the condition's index and sorting
    // costs that number. The cheaper is taken, by a count that stops at the break-even point.
    if (query.where && query.where->compare == SqlQuery::Compare::OnOrBefore && !byOffset &&
        !sameName(order.front(), query.where->field)) {
        constexpr int ReusedFor = 16;
        SortChoice& choice = sortChoiceFor(databaseName, source, conditionValues);
        if (choice.uses == 0 || choice.uses >= ReusedFor) {
            const qint64 breakEven = qMax<qint64>(
                ResultPages::PageSize, qint64(16 * std::sqrt(double(keyset->lastRowid()))));
            choice.sorted = !keyset->hasAtLeast(breakEven);
            choice.uses = 0;
        }
        ++choice.uses;
        if (choice.sorted) makeKeyset(order, condition, conditionValues, byOffset, true);
    }
    pages = std::make_unique<ResultPages>(*keyset);
}

void DataControl::Impl::makeKeyset(const QStringList& orderFields, const QString& condition,
                                   const QVariantList& conditionValues, bool byOffset,
                                   bool sortMatches) {
    pages.reset();
    spareKeyset();
    KeysetQuery::Source wanted{table->name,     fields,   orderFields, condition,
                               conditionValues, byOffset, sortMatches};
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
    if (!keyset) return;
    constexpr size_t MaxSpares = 4;
    if (spareKeysets.size() >= MaxSpares) spareKeysets.erase(spareKeysets.begin());
    spareKeysets.push_back(std::move(keyset));
}

void DataControl::Impl::closeQuietly() {
    QObject::disconnect(listening);
    notice.reset();
    pages.reset();
    keyset.reset();
    spareKeysets.clear();
    connection.reset();
    current.reset();
    gapRow.reset();
    at = At::Eof;
    eof = bof = true;
    position = -1;
    cells.reset();
    dropPending();
}

ResultPages& DataControl::Impl::rows() {
    if (!pages) pages = std::make_unique<ResultPages>(*keyset);
    return *pages;
}

// ---- rows and fields ----

int DataControl::Impl::fieldIndex(const QString& field) const {
    for (int i = 0; i < int(fields.size()); ++i)
        if (sameName(fields[i], field)) return i;
    return -1;
}

// What a bound control shows: the pending row's value, or the current row's, or nothing.
QVariant DataControl::Impl::shownValue(const QString& field) const {
    if (pending.isPending())
        if (const QVariant* v = pending.value(field)) return *v;
    if (pending.isNew() || at != At::Row || !current) return {};
    const int i = fieldIndex(field);
    return i < 0 ? QVariant() : current->values.value(i);
}

bool DataControl::Impl::changed() const {
    if (!pending.named().empty()) return true;
    for (const FieldBinding* b : bindings)
        if (b->boundChanged()) return true;
    return false;
}

// The values to write: every bound control's, then the fields set by name over them.
RowWriter::Values DataControl::Impl::collect(bool withNamed) const {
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
        for (const auto& [n, v] : pending.named()) put(n, v);
    return values;
}

bool DataControl::Impl::touchesKeys(const RowWriter::Values& values) const {
    for (const auto& [n, v] : values)
        for (const QString& k : keyFields)
            if (sameName(n, k)) return true;
    return false;
}

void DataControl::Impl::showRow() {
    const std::vector<FieldBinding*> shown = bindings;
    for (FieldBinding* b : shown) b->showValue(shownValue(b->boundField()));
    emit q->rowChanged();
}

// ---- leaving a row and writing ----

// Validate, then the changed row is written (or the change dropped). A failed write throws and
// leaves everything as it was, the pending row included.
void DataControl::Impl::leave(int action) {
    writeCells();
    bool save = true;
    validate(action, save);
    if (!save) {
        dropPending();
        return;
    }
    writeChanged();
}

void DataControl::Impl::writeChanged() {
    if (pending.isPending()) {
        if (changed())
            commitPending();
        else
            dropPending();
    } else if (at == At::Row && current && changed()) {
        writeShown();
    }
}

void DataControl::Impl::writeValues(qint64 rowid, const RowWriter::Values& values) {
    if (!RowWriter::update(*connection, *table, rowid, values)) throw noCurrentRecord();
    afterCellsWritten(rowid, values);
}

void DataControl::Impl::writeCells() {
    if (!cells || !isOpen()) return;
    const PendingCells row = *cells;
    cells.reset();
    writeUnchanged(row.rowid, row.values, row.asShown);
    afterCellsWritten(row.rowid, row.values);
}

RowWriter::Values DataControl::Impl::asShown(const ResultRow& shown) const {
    if (!shown.values.isEmpty()) return asReadOf(shown);
    // Only its keys were read: what the grid shows of it is what is stored.
    const auto stored = keyset->byRowid(shown.rowid, false);
    return stored ? asReadOf(*stored) : RowWriter::Values();
}

// A row written from a grid: the current row shows it when it is that row.
void DataControl::Impl::afterCellsWritten(qint64 rowid, const RowWriter::Values& values) {
    lastModified = rowid;
    const bool shown = at == At::Row && current && current->rowid == rowid;
    afterWrite(rowid, touchesKeys(values));
    if (shown && !pending.isPending()) showRow();
}

void DataControl::Impl::commitPending() {
    const RowWriter::Values values = collect(true);
    if (pending.isNew()) {
        const qint64 rowid = RowWriter::insert(*connection, *table, values);
        lastModified = rowid;
        dropPending();
        afterInsert();
        return;
    }
    if (at != At::Row || !current) throw noCurrentRecord();
    const qint64 rowid = current->rowid;
    writeUnchanged(rowid, values);
    lastModified = rowid;
    dropPending();
    afterWrite(rowid, touchesKeys(values));
}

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
    if (outcome != RowWriter::Outcome::Written) refuse(rowid, outcome);
}

void DataControl::Impl::refuse(qint64 rowid, RowWriter::Outcome outcome) {
    afterWrite(rowid, true);
    if (!pending.isPending()) showRow();
    throw outcome == RowWriter::Outcome::Changed ? OtherUserChange::changed()
                                                 : OtherUserChange::deleted();
}

// A new row may land anywhere in the order: positions are counted again.
void DataControl::Impl::afterInsert() {
    if (pages) pages->reset();
    if (at == At::Row && current) refreshCurrent(current->rowid);
    emit q->rowsChanged();
    tellOthers(lastModified.value_or(0));
}

void DataControl::Impl::afterWrite(qint64 rowid, bool keysMoved) {
    if (pages) {
        if (keysMoved || mode == Mode::Table) {
            pages->reset();
        } else if (const auto row = keyset->byRowid(rowid, false)) {
            pages->patch(*row);
        }
    }
    if (at == At::Row && current && current->rowid == rowid) refreshCurrent(rowid);
    emit q->rowsChanged();
    tellOthers(rowid);
}

// Only the controls on this handle hear of a write, and of those only the ones over the table
// written and not the writer.
void DataControl::Impl::listen() {
    QObject::disconnect(listening);
    notice = SharedConnection::noticeOf(*connection);
    if (!notice) return;
    listening = QObject::connect(
        notice.get(), &TableNotice::rowWritten, q,
        [this](const QString& tableName, qint64 rowid, const QObject* writer) {
            if (writer != q && table && table->name == tableName) writtenByOther(rowid);
        },
        Qt::DirectConnection);
}

void DataControl::Impl::tellOthers(qint64 rowid) {
    if (notice && table) notice->tell(table->name, rowid, q);
}

void DataControl::Impl::writtenByOther(qint64 rowid) {
    if (!isOpen()) return;
    if (pages) pages->reset();
    if (at == At::Row && current && current->rowid == rowid && !pending.isPending()) {
        refreshCurrent(rowid);
        showRow();
    }
    emit q->rowWrittenElsewhere(rowid);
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
        const ResultRow* atPlace = rows().row(position);
        if (!atPlace || atPlace->rowid != rowid) position = rows().locate(rowid);
    }
}

// ---- moves ----

const ResultRow* DataControl::Impl::placeRow() const {
    if (at == At::Row && current) return &*current;
    if (at == At::Gap && gapRow) return &*gapRow;
    return nullptr;
}

DataControl::Impl::Target DataControl::Impl::firstRow() {
    if (mode == Mode::Query)
        return {rows().row(0) ? std::optional(*rows().row(0)) : std::nullopt, 0};
    auto found = keyset->first(1, true);
    if (found.empty()) return {};
    return {std::move(found.front()), 0};
}

DataControl::Impl::Target DataControl::Impl::lastRow() {
    if (mode == Mode::Query) {
        rows().fetchAll();
        const int last = rows().knownCount() - 1;
        const ResultRow* row = rows().row(last);
        return {row ? std::optional(*row) : std::nullopt, last};
    }
    auto found = keyset->last(1, true);
    if (found.empty()) return {};
    return {std::move(found.front()), 0};
}

DataControl::Impl::Target DataControl::Impl::step(int action) {
    switch (action) {
        case MoveFirstAction:
            return firstRow();
        case MoveLastAction:
            return lastRow();
        case MoveNextAction:
            if (at == At::Bof) return firstRow();
            if (mode == Mode::Query) {
                const int next = at == At::Gap ? position : position < 0 ? 0 : position + 1;
                const ResultRow* row = rows().row(next);
                return {row ? std::optional(*row) : std::nullopt, next};
            }
            if (const ResultRow* from = placeRow()) {
                auto found = keyset->after(*from, 1, true);
                if (!found.empty()) return {std::move(found.front()), 0};
            }
            return {};
        case MovePreviousAction:
            if (at == At::Eof) return lastRow();
            if (mode == Mode::Query) {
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
        position = missed == At::Bof ? -1 : (pages ? pages->knownCount() : -1);
    }
}

void DataControl::Impl::arriveEmpty() {
    current.reset();
    gapRow.reset();
    at = At::Eof;
    eof = bof = true;
    position = -1;
}

void DataControl::Impl::move(int action, bool stayInside) {
    requireOpen();
    if (!stayInside && ((action == MoveNextAction && at == At::Eof) ||
                        (action == MovePreviousAction && at == At::Bof)))
        throw noCurrentRecord();
    leave(action);
    Target target = step(action);
    if (!target.row && stayInside && (action == MoveNextAction || action == MovePreviousAction))
        target = step(action == MoveNextAction ? MoveLastAction : MoveFirstAction);
    if (!target.row && (stayInside || action == MoveFirstAction || action == MoveLastAction)) {
        const bool hadRow = at == At::Row;
        arriveEmpty();
        if (hadRow) showRow();
        if (stayInside) return;
        throw noCurrentRecord();
    }
    arrive(target, action == MovePreviousAction ? At::Bof : At::Eof);
}

}  // namespace ostrel::store
