#include "store/records/DataControl.h"

#include "store/records/DataControlImpl.h"

namespace ostrel::store {

// ---- DataControl ----

DataControl::DataControl(const QString& name, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(this)) {
    d->name = name;
    setObjectName(name);
    Impl::enlist(d.get());
}

DataControl::~DataControl() {
    Impl::dismiss(d.get());
    d->closeQuietly();
}

void DataControl::setDatabaseName(const QString& path) {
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
    d->openTried = true;
    d->writeHeld();
    if (d->isOpen() && (d->at == At::Row || d->editMode != EditMode::None))
        d->leave(MoveFirstAction);
    d->open();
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
    d->validate(CloseAction, save);
    if (save) {
        try {
            d->writeHeld();
            d->writeChanged();
        } catch (const EngineError& e) {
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
    return d->isOpen() && d->at == At::Row && d->editMode != EditMode::AddNew;
}

void DataControl::addNew() {
    d->requireOpen();
    d->leave(AddNewAction);
    d->editMode = EditMode::AddNew;
    d->named.clear();
    d->showRow();
    d->reposition();
}

void DataControl::edit() {
    d->requireOpen();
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
    if (!save) {
        cancelUpdate();
        return;
    }
    d->commitPending();
    d->showRow();
}

void DataControl::updateRecord() {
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
    d->leave(DeleteAction);
    if (d->at != At::Row || !d->current) throw noCurrentRecord();
    const qint64 rowid = d->current->rowid;
    RowWriter::remove(*d->connection, *d->table, rowid);
    d->tellOthers(rowid);
    d->gapRow = d->current;
    d->current.reset();
    d->at = At::Gap;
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
    d->leave(FindAction);
    const auto found = d->keyset->seek(c == QLatin1String("="), key);
    d->arrive(Impl::Target{found, 0}, At::Eof);
}

int DataControl::absolutePosition() const {
    if (d->mode == Mode::Table) throw notSupported(QStringLiteral("AbsolutePosition"));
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
    d->leave(BookmarkAction);
    Impl::Target target;
    if (d->mode == Mode::Table) {
        target.row = d->keyset->byRowid(bookmark, false);
    } else {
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

void DataControl::forEachRow(const std::function<void(const QVariantList& values)>& take) const {
    if (!d->isOpen()) return;
    constexpr int Chunk = 1024;
    KeysetQuery& query = *d->keyset;
    qint64 offset = 0;
    std::vector<ResultRow> rows =
        query.byOffset() ? query.atOffset(0, Chunk, true) : query.first(Chunk, true);
    while (!rows.empty()) {
        for (const ResultRow& row : rows) take(d->withHeld(row));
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
    d->writeShownRow(*r, {{f->name, value}});
}

void DataControl::holdCell(int row, const QString& field, const QVariant& value) {
    d->requireOpen();
    const ResultRow* r = d->rows().row(row);
    if (!r) throw noCurrentRecord();
    holdCellOf(*r, field, value);
}

void DataControl::holdCellOf(const ResultRow& row, const QString& field, const QVariant& value) {
    d->requireOpen();
    const ResultRow shown = row;  // writing the row held before may read the grid's rows again
    if (d->held && d->held->rowid != shown.rowid) d->writeHeld();
    const FieldDef* f = d->table->field(field);
    if (!f) throw fieldNotFound(field);
    // The row's first held cell fixes what the row must still hold when it is written: the
    // values the grid showed, not those stored now, which another user may have written since.
    Impl::HeldRow next = d->held ? *d->held : Impl::HeldRow{shown.rowid, {}, d->asShown(shown)};
    std::erase_if(next.values, [&](const auto& v) { return sameName(v.first, f->name); });
    next.values.emplace_back(f->name, value);
    d->tryHeld(next);
    d->held = std::move(next);
}

bool DataControl::hasHeldCells() const {
    return d->held.has_value();
}

qint64 DataControl::heldRowid() const {
    return d->held ? d->held->rowid : 0;
}

void DataControl::writeHeldCells() {
    d->writeHeld();
}

void DataControl::dropHeldCells() {
    d->held.reset();
}

QVariantList DataControl::shownValues(const ResultRow& row) const {
    return d->withHeld(row);
}

void DataControl::deleteRow(int row) {
    d->requireOpen();
    const ResultRow* r = d->rows().row(row);
    if (!r) throw noCurrentRecord();
    deleteRowOf(*r);
}

void DataControl::deleteRowOf(const ResultRow& row) {
    d->requireOpen();
    const ResultRow shown = row;  // writing the row held before may read the grid's rows again
    const qint64 rowid = shown.rowid;
    if (d->held && d->held->rowid == rowid)
        d->held.reset();
    else
        d->writeHeld();
    d->removeShownRow(shown);
    if (d->at == At::Row && d->current && d->current->rowid == rowid) {
        d->gapRow = d->current;
        d->current.reset();
        d->at = At::Gap;
        if (d->pages) d->pages->dropFrom(qMax(0, d->position));
    } else {
        if (d->pages) d->pages->reset();
        // The current row's place in the list may have moved up by one.
        if (d->mode == Mode::Query && d->at == At::Row && d->current)
            d->position = d->rows().locate(d->current->rowid);
    }
    emit rowsChanged();
    d->tellOthers(rowid);
}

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
    if (read == WindowRead::Last || read == WindowRead::Before)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

int DataControl::openings() const {
    return d->openings;
}

bool DataControl::readsByKey() const {
    return d->isOpen() && !d->keyset->byOffset();
}

qint64 DataControl::estimatedRowCount() const {
    return d->isOpen() ? d->keyset->lastRowid() : 0;
}

int DataControl::currentRowNumber() const {
    if (d->mode != Mode::Query || !hasCurrentRow()) return -1;
    return d->position;
}

void DataControl::bind(FieldBinding* binding) {
    if (!binding) return;
    for (FieldBinding* b : d->bindings)
        if (b == binding) return;
    d->bindings.push_back(binding);
    binding->showValue(d->shownValue(binding->boundField()));
}

void DataControl::unbind(FieldBinding* binding) {
    std::erase(d->bindings, binding);
}

void DataControl::setCaption(const QString& caption) {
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
    int response = 1;
    if (onError) onError(error.number(), error.text(), response);
    if (response == 0) return;
    if (ownMessage())
        ownMessage()(error.text());
    else
        qWarning("%s: %s", qPrintable(d->name), qPrintable(error.text()));
}

void DataControl::setOwnMessage(std::function<void(const QString& text)> show) {
    ownMessage() = std::move(show);
}

}  // namespace ostrel::store
