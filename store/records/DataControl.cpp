#include "store/records/DataControl.h"

#include "store/records/DataControlImpl.h"
#include "store/records/RowSource.h"

namespace ostrel::store {

// ---- DataControl ----

DataControl::DataControl(const QString& name, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(this)), rows_(std::make_unique<RowSource>(*d)) {
    d->name = name;
    setObjectName(name);
}

DataControl::~DataControl() {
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
    d->writeCells();
    if (d->isOpen() && (d->at == At::Row || d->pending.isPending())) d->leave(MoveFirstAction);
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
            d->writeCells();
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
    return d->isOpen() && d->at == At::Row && !d->pending.isNew();
}

void DataControl::addNew() {
    d->requireOpen();
    d->leave(AddNewAction);
    d->pending.begin(EditMode::AddNew);
    d->showRow();
    d->reposition();
}

void DataControl::edit() {
    d->requireOpen();
    if (d->pending.isPending()) return;
    if (d->at != At::Row) throw noCurrentRecord();
    d->pending.begin(EditMode::Edit);
}

void DataControl::update() {
    if (!d->isOpen() || !d->pending.isPending())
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
    if (d->pending.isPending())
        d->commitPending();
    else if (d->at == At::Row && d->current)
        d->writeShown();
    else
        throw noCurrentRecord();
    d->showRow();
}

bool DataControl::changed() const {
    if (!d->isOpen()) return false;
    if (d->pending.isPending()) return d->changed();
    return d->at == At::Row && d->current && d->changed();
}

void DataControl::cancelUpdate() {
    if (!d->pending.isPending()) return;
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
    return d->pending.mode();
}

QVariant DataControl::field(const QString& name) const {
    d->requireOpen();
    if (d->pending.isPending()) {
        if (const QVariant* v = d->pending.value(name)) return *v;
        const int i = d->fieldIndex(name);
        if (i < 0) throw fieldNotFound(name);
        if (d->pending.isNew() || !d->current) return {};
        return d->current->values.value(i);
    }
    const int i = d->fieldIndex(name);
    if (i < 0) throw fieldNotFound(name);
    if (d->at != At::Row || !d->current) throw noCurrentRecord();
    return d->current->values.value(i);
}

void DataControl::setField(const QString& name, const QVariant& value) {
    if (!d->isOpen() || !d->pending.isPending())
        throw EngineError(errors::UpdateWithoutEdit,
                          QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const FieldDef* f = d->table->field(name);
    if (!f) throw fieldNotFound(name);
    d->pending.set(f->name, value);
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
    if (!d->isOpen() || d->pending.isNew() || d->at != At::Row) return -1;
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

QStringList DataControl::columnTexts(const QString& field) const {
    d->requireOpen();
    for (const QString& name : d->fields)
        if (name.compare(field, Qt::CaseInsensitive) == 0) return d->keyset->texts(name);
    throw fieldNotFound(field);
}

RowSource& DataControl::rowSource() const {
    return *rows_;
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

void DataControl::navigate(Action action) {
    if (!d->isOpen()) return;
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
