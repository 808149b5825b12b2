/*
 * Runs the public cursor of a form's record source by handing work to the parts of Impl, which all
 * share one CursorState. Operations that leave a row go through writes.leave(), which saves grid
 * cells, raises Validate and writes or drops the change; only then is the new row looked up, since
 * that write may have moved rows. Calls made by code let EngineError pass through, while
 * openIfNeeded(), close() and navigate() catch it and hand it to reportError(). Calls needing an
 * open source check this first, because table, keyset and connection are used without further
 * tests.
 */
#include "store/records/DataControl.h"

#include "store/reading/SqlText.h"
#include "store/records/DataControlImpl.h"
#include "store/records/RowSource.h"

namespace ostrel::store {

namespace {

// One function shared by all controls, created on first use and empty until setOwnMessage()
// installs something, so callers test it before calling.
std::function<void(const QString&)>& ownMessage() {
    static std::function<void(const QString&)> show;
    return show;
}

}  // namespace

// RowSource takes a reference to *d, so d must be declared, and so built, before rows_;
// destruction then runs in the opposite order.
DataControl::DataControl(const QString& name, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(this)), rows_(std::make_unique<RowSource>(*d)) {
    d->state.name = name;
    setObjectName(name);
}

DataControl::~DataControl() {
    d->setUp.closeQuietly();
}

void DataControl::setDatabaseName(const QString& path) {
    d->state.databaseName = path;
}
QString DataControl::databaseName() const {
    return d->state.databaseName;
}
void DataControl::setMode(Mode mode) {
    d->state.mode = mode;
}
DataControl::Mode DataControl::mode() const {
    return d->state.mode;
}

// Only stores the text and values; an open control goes on reading its old rows until refresh()
// opens the source anew.
void DataControl::setRecordSource(const QString& source, const QVariantList& parameters) {
    d->state.source = source;
    d->state.parameters = parameters;
}

QString DataControl::recordSource() const {
    return d->state.source;
}
QVariantList DataControl::parameters() const {
    return d->state.parameters;
}

void DataControl::refresh() {
    // Set before anything can throw, so a failed refresh also counts as tried and openIfNeeded()
    // will not repeat it.
    d->state.openTried = true;
    // Called on its own because leave() below is skipped when there is neither a current nor a
    // pending row, and a grid may still hold cells then. The cells are taken out of the state
    // here, so the second call inside leave() finds none.
    d->writes.writeCells();
    if (d->state.isOpen() && (d->state.at == At::Row || d->state.pending.isPending()))
        d->writes.leave(MoveFirstAction);
    // Reached only once the old row is written or dropped; a failed write throws above and leaves
    // the old source open.
    d->setUp.open();
    const CursorMoves::Target first = d->moves.firstRow();
    if (first.row)
        d->moves.settle(first, At::Eof);
    else
        d->moves.arriveEmpty();
    emit rowsChanged();
    d->shown.showRow();
    d->shown.reposition();
}

bool DataControl::isOpen() const {
    return d->state.isOpen();
}

bool DataControl::writable() const {
    return !d->state.isOpen() || d->state.connection->writable();
}

void DataControl::openIfNeeded() {
    // A source the form already tried to open has had its say: its failure was reported then.
    if (d->state.isOpen() || d->state.openTried) return;
    try {
        refresh();
    } catch (const EngineError& e) {
        reportError(e);
    }
}

// A failed write is reported but does not keep the control open. When the Validate handler clears
// save, neither the grid's cells nor the changed row is written.
void DataControl::close() {
    if (!d->state.isOpen()) {
        d->writes.dropPending();
        return;
    }
    bool save = true;
    d->shown.validate(CloseAction, save);
    if (save) {
        try {
            d->writes.writeCells();
            d->writes.writeChanged();
        } catch (const EngineError& e) {
            reportError(e);
        }
    }
    d->setUp.closeQuietly();
}

void DataControl::moveFirst() {
    // False lets a move run off the rows to BOF or EOF; navigate() passes true, which keeps the
    // navigator on a row while there is one.
    d->moves.move(MoveFirstAction, false);
}
void DataControl::movePrevious() {
    d->moves.move(MovePreviousAction, false);
}
void DataControl::moveNext() {
    d->moves.move(MoveNextAction, false);
}
void DataControl::moveLast() {
    d->moves.move(MoveLastAction, false);
}
bool DataControl::eof() const {
    return d->state.eof;
}
bool DataControl::bof() const {
    return d->state.bof;
}

bool DataControl::hasCurrentRow() const {
    // During AddNew the cursor still stands on the earlier row, so a new pending row has to be
    // excluded here; a pending Edit still counts as current.
    return d->state.isOpen() && d->state.at == At::Row && !d->state.pending.isNew();
}

void DataControl::addNew() {
    d->state.requireOpen();
    // Must come before begin(), as it commits or drops whatever is pending; if it throws, no new
    // row is started.
    d->writes.leave(AddNewAction);
    d->state.pending.begin(EditMode::AddNew);
    d->shown.showRow();
    d->shown.reposition();
}

void DataControl::edit() {
    d->state.requireOpen();
    // A second Edit, or an Edit during AddNew, keeps the pending row and the values already set in
    // it.
    if (d->state.pending.isPending()) return;
    if (d->state.at != At::Row) throw noCurrentRecord();
    d->state.pending.begin(EditMode::Edit);
}

void DataControl::update() {
    if (!d->state.isOpen() || !d->state.pending.isPending())
        throw EngineError(errors::UpdateWithoutEdit,
                          QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    bool save = true;
    d->shown.validate(UpdateAction, save);
    if (!save) {
        cancelUpdate();
        return;
    }
    // Unlike leave(), this commits without asking whether anything changed, so an untouched new
    // row is inserted too.
    d->writes.commitPending();
    d->shown.showRow();
}

void DataControl::updateRecord() {
    d->state.requireOpen();
    if (d->state.pending.isPending())
        d->writes.commitPending();
    else if (d->state.at == At::Row && d->state.current)
        d->writes.writeShown();
    else
        throw noCurrentRecord();
    d->shown.showRow();
}

bool DataControl::changed() const {
    if (!d->state.isOpen()) return false;
    if (d->state.pending.isPending()) return d->shown.changed();
    return d->state.at == At::Row && d->state.current && d->shown.changed();
}

void DataControl::cancelUpdate() {
    if (!d->state.pending.isPending()) return;
    d->writes.dropPending();
    d->shown.showRow();
}

void DataControl::tellWritten(qint64 rowid) {
    d->notices.tellOthers(rowid);
}

void DataControl::deleteCurrent() {
    d->state.requireOpen();
    if (d->state.at != At::Row) throw noCurrentRecord();
    d->writes.leave(DeleteAction);
    // Checked again because leave() may write the row and read it back, and the row can be gone by
    // then.
    if (d->state.at != At::Row || !d->state.current) throw noCurrentRecord();
    const qint64 rowid = d->state.current->rowid;
    RowWriter::remove(*d->state.connection, *d->state.table, rowid);
    d->notices.tellOthers(rowid);
    // The deleted row is kept as the place the next move starts from, and position is left alone.
    // In query mode, after deleting position 3, the row that was at 4 moves up to 3: MoveNext
    // reads 3 again and MovePrevious reads 2. Pages are therefore dropped from position 3 on, and
    // entirely in table mode.
    d->state.gapRow = d->state.current;
    d->state.current.reset();
    d->state.at = At::Gap;
    if (d->state.pages)
        d->state.pages->dropFrom(d->state.mode == Mode::Query ? d->state.position : 0);
    emit rowsChanged();
}

std::vector<std::pair<QString, QVariant>> DataControl::fieldsAsRead() const {
    d->state.requireOpen();
    if (d->state.at != At::Row || !d->state.current) throw noCurrentRecord();
    // Besides the fields, the list ends with the row version when the row was read with one.
    return d->writes.asRead();
}

DataControl::EditMode DataControl::editMode() const {
    return d->state.pending.mode();
}

// While a row is pending, a value set by name wins. Otherwise the name is checked first, so an
// unknown field throws even in a new row; a known but unset field gives an empty QVariant in a new
// row and the value as read in an edited one.
QVariant DataControl::field(const QString& name) const {
    d->state.requireOpen();
    if (d->state.pending.isPending()) {
        if (const QVariant* v = d->state.pending.value(name)) return *v;
        const int i = d->state.fieldIndex(name);
        if (i < 0) throw fieldNotFound(name);
        if (d->state.pending.isNew() || !d->state.current) return {};
        return d->state.current->values.value(i);
    }
    const int i = d->state.fieldIndex(name);
    if (i < 0) throw fieldNotFound(name);
    if (d->state.at != At::Row || !d->state.current) throw noCurrentRecord();
    return d->state.current->values.value(i);
}

void DataControl::setField(const QString& name, const QVariant& value) {
    if (!d->state.isOpen() || !d->state.pending.isPending())
        throw EngineError(errors::UpdateWithoutEdit,
                          QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const FieldDef* f = d->state.table->field(name);
    if (!f) throw fieldNotFound(name);
    // Stored under the schema's spelling, so that "due" and "Due" become one entry and match the
    // name under which a bound control's value is collected.
    d->state.pending.set(f->name, value);
}

QStringList DataControl::fieldNames() const {
    QStringList names = d->state.fields;
    if (d->state.isOpen())
        for (const DerivedColumn& c : d->state.derived) names << c.name;
    return names;
}

void DataControl::setDerivedColumns(std::vector<DerivedColumn> columns) {
    d->state.derived = std::move(columns);
}

void DataControl::setIndex(const QString& indexName) {
    if (d->state.mode != Mode::Table) throw notSupported(QStringLiteral("Index"));
    const TableDef* table = d->state.table;
    // Before the first open no table is set yet, so it is looked up from the record source.
    if (!table) table = Schema::table(SqlText::tableName(d->state.source));
    if (!table)
        throw EngineError(
            errors::TableNotFound,
            QStringLiteral("The record source '%1' names no table.").arg(d->state.source));
    // An empty name returns to the stored order by rowid. An unknown name throws before indexName
    // is touched, so the earlier index stays.
    if (indexName.trimmed().isEmpty()) {
        d->state.indexName.clear();
    } else {
        const IndexDef* index = table->index(indexName.trimmed());
        if (!index)
            throw EngineError(
                errors::IndexNotFound,
                QStringLiteral("'%1' is not an index of %2.").arg(indexName, table->name));
        d->state.indexName = index->name;
    }
    if (d->state.isOpen()) d->setUp.reorder(*table);
}

QString DataControl::index() const {
    return d->state.indexName;
}

void DataControl::seek(const QString& comparison, const QVariant& key) {
    if (d->state.mode != Mode::Table) throw notSupported(QStringLiteral("Seek"));
    d->state.requireOpen();
    if (d->state.indexName.isEmpty())
        throw EngineError(errors::NoCurrentIndex,
                          QStringLiteral("Seek needs a current index; none is set."));
    const QString c = comparison.trimmed();
    if (c != QLatin1String(">=") && c != QLatin1String("="))
        throw EngineError(
            errors::SyntaxError,
            QStringLiteral("Seek takes \">=\" or \"=\", not \"%1\".").arg(comparison));
    // All argument checks come before this, so a bad call neither raises Validate nor writes
    // anything.
    d->writes.leave(FindAction);
    const auto found = d->state.keyset->seek(c == QLatin1String("="), key);
    // The 0 is only a filler, as table mode does not use positions. When nothing was found, the
    // cursor ends at EOF without a current row.
    d->moves.arrive(CursorMoves::Target{found, 0}, At::Eof);
}

int DataControl::absolutePosition() const {
    if (d->state.mode == Mode::Table) throw notSupported(QStringLiteral("AbsolutePosition"));
    // After a delete the state still holds the old position for the next move, but callers get -1.
    if (!d->state.isOpen() || d->state.pending.isNew() || d->state.at != At::Row) return -1;
    return d->state.position;
}

DataControl::Bookmark DataControl::lastModified() const {
    if (!d->state.lastModified) throw noCurrentRecord();
    return *d->state.lastModified;
}

DataControl::Bookmark DataControl::bookmark() const {
    if (!hasCurrentRow()) throw noCurrentRecord();
    return d->state.current->rowid;
}

void DataControl::setBookmark(Bookmark bookmark) {
    d->state.requireOpen();
    d->writes.leave(BookmarkAction);
    // Table mode finds the row by key alone; query mode also needs its position, so it locates
    // that first and copies the row from there. A bookmark that matches nothing throws with the
    // cursor unmoved, though leave() has already written or dropped the old row's change.
    CursorMoves::Target target;
    if (d->state.mode == Mode::Table) {
        target.row = d->state.keyset->byRowid(bookmark, false);
    } else {
        target.position = d->state.rows().locate(bookmark);
        if (const ResultRow* row = d->state.rows().row(target.position)) target.row = *row;
    }
    if (!target.row) throw noCurrentRecord();
    d->moves.arrive(target, At::Eof);
}

QStringList DataControl::columnTexts(const QString& field) const {
    d->state.requireOpen();
    for (const QString& name : d->state.fields)
        if (name.compare(field, Qt::CaseInsensitive) == 0) return d->state.keyset->texts(name);
    throw fieldNotFound(field);
}

RowSource& DataControl::rowSource() const {
    return *rows_;
}

void DataControl::bind(FieldBinding* binding) {
    d->shown.bind(binding);
}

void DataControl::unbind(FieldBinding* binding) {
    d->shown.unbind(binding);
}

void DataControl::navigate(Action action) {
    if (!d->state.isOpen()) return;
    try {
        switch (action) {
            case MoveFirstAction:
            case MovePreviousAction:
            case MoveNextAction:
            case MoveLastAction:
                d->moves.move(action, true);
                break;
            default:
                break;
        }
    } catch (const EngineError& e) {
        reportError(e);
    }
}

void DataControl::reportError(const EngineError& error) {
    // Starting at 1 means the message is shown when there is no handler or the handler leaves
    // response alone; only 0 suppresses it. Without an installed dialog the text goes to the log.
    int response = 1;
    if (onError) onError(error.number(), error.text(), response);
    if (response == 0) return;
    if (ownMessage())
        ownMessage()(error.text());
    else
        qWarning("%s: %s", qPrintable(d->state.name), qPrintable(error.text()));
}

void DataControl::setOwnMessage(std::function<void(const QString& text)> show) {
    ownMessage() = std::move(show);
}

}  // namespace ostrel::store
