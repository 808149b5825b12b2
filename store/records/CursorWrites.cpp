#include "store/records/CursorWrites.h"

#include "store/records/MoveReasons.h"
#include "store/schema/Schema.h"
#include "store/writing/OtherUserChange.h"

namespace ostrel::store {

void CursorWrites::leave(int action) {
    writeCells();
    bool save = true;
    shown.validate(action, save);
    if (!save) {
        dropPending();
        return;
    }
    writeChanged();
}

void CursorWrites::writeChanged() {
    if (s.pending.isPending()) {
        if (shown.changed())
            commitPending();
        else
            dropPending();
    } else if (s.at == At::Row && s.current && shown.changed()) {
        writeShown();
    }
}

void CursorWrites::writeCells() {
    if (!s.cells || !s.isOpen()) return;
    const PendingCells row = *s.cells;
    s.cells.reset();
    writeUnchanged(row.rowid, row.values, row.asShown);
    afterCellsWritten(row.rowid, row.values);
}

RowWriter::Values CursorWrites::asShown(const ResultRow& row) const {
    if (!row.values.isEmpty()) return asReadOf(row);
    // Only its keys were read: what the grid shows of it is what is stored.
    const auto stored = s.keyset->byRowid(row.rowid, false);
    return stored ? asReadOf(*stored) : RowWriter::Values();
}

// A row written from a grid: the current row shows it when it is that row.
void CursorWrites::afterCellsWritten(qint64 rowid, const RowWriter::Values& values) {
    s.lastModified = rowid;
    const bool onIt = s.at == At::Row && s.current && s.current->rowid == rowid;
    afterWrite(rowid, touchesKeys(values));
    if (onIt && !s.pending.isPending()) shown.showRow();
}

void CursorWrites::commitPending() {
    const RowWriter::Values values = shown.collect(true);
    if (s.pending.isNew()) {
        const qint64 rowid = RowWriter::insert(*s.connection, *s.table, values);
        s.lastModified = rowid;
        dropPending();
        afterInsert();
        return;
    }
    if (s.at != At::Row || !s.current) throw noCurrentRecord();
    const qint64 rowid = s.current->rowid;
    writeUnchanged(rowid, values);
    s.lastModified = rowid;
    dropPending();
    afterWrite(rowid, touchesKeys(values));
}

void CursorWrites::writeShown() {
    const RowWriter::Values values = shown.collect(false);
    const qint64 rowid = s.current->rowid;
    writeUnchanged(rowid, values);
    s.lastModified = rowid;
    afterWrite(rowid, touchesKeys(values));
}

RowWriter::Values CursorWrites::asRead() const {
    return s.current ? asReadOf(*s.current) : RowWriter::Values();
}

RowWriter::Values CursorWrites::asReadOf(const ResultRow& row) const {
    RowWriter::Values values;
    for (int i = 0; i < s.fields.size() && i < row.values.size(); ++i)
        values.emplace_back(s.fields.at(i), row.values.at(i));
    if (row.version >= 0) values.emplace_back(Schema::rowVersion(), row.version);
    return values;
}

bool CursorWrites::touchesKeys(const RowWriter::Values& values) const {
    for (const auto& [n, v] : values)
        for (const QString& k : s.keyFields)
            if (n.compare(k, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Writes the current row only while it is as it was read. When another user wrote or deleted
// it meanwhile, nothing is written, the pending change is dropped and the row is shown as it
// is stored now.
void CursorWrites::writeUnchanged(qint64 rowid, const RowWriter::Values& values) {
    try {
        writeUnchanged(rowid, values, asRead());
    } catch (const EngineError& e) {
        if (OtherUserChange::is(e)) {
            dropPending();
            shown.showRow();
        }
        throw;
    }
}

void CursorWrites::writeUnchanged(qint64 rowid, const RowWriter::Values& values,
                                  const RowWriter::Values& read) {
    // A due date moved by hand (a form's field, a grid's cell) may need a reason.
    const auto outcome = MoveReasons::updateUnchanged(*s.connection, *s.table, rowid, values, read);
    if (outcome != RowWriter::Outcome::Written) refuse(rowid, outcome);
}

void CursorWrites::refuse(qint64 rowid, RowWriter::Outcome outcome) {
    afterWrite(rowid, true);
    if (!s.pending.isPending()) shown.showRow();
    throw outcome == RowWriter::Outcome::Changed ? OtherUserChange::changed()
                                                 : OtherUserChange::deleted();
}

// A new row may land anywhere in the order: positions are counted again. A table's cursor goes
// by keys, not positions, and the current row is as it was.
void CursorWrites::afterInsert() {
    if (s.pages) s.pages->reset();
    if (s.at == At::Row && s.current && s.mode == DataControl::Mode::Query)
        notices.refreshCurrent(s.current->rowid);
    emit s.q->rowsChanged();
    notices.tellOthers(s.lastModified.value_or(0));
}

void CursorWrites::afterWrite(qint64 rowid, bool keysMoved) {
    if (s.pages) {
        if (keysMoved || s.mode == DataControl::Mode::Table) {
            s.pages->reset();
        } else if (const auto row = s.keyset->byRowid(rowid, false)) {
            s.pages->patch(*row);
        }
    }
    if (s.at == At::Row && s.current && s.current->rowid == rowid) notices.refreshCurrent(rowid);
    emit s.q->rowsChanged();
    notices.tellOthers(rowid);
}

}  // namespace ostrel::store
