#pragma once

#include "store/records/CursorState.h"
#include "store/records/RowShowing.h"
#include "store/records/WriteNotices.h"
#include "store/writing/RowWriter.h"

namespace ostrel::store {

// Leaving a data control's row and writing it: the grid's unsaved cells, then Validate and the
// changed pending or shown row. A row is written only while the file holds it as it was read;
// another user's change is refused. After a write the rows are read again where they may have
// moved and the program's other controls are told.
class CursorWrites {
public:
    CursorWrites(CursorState& state, RowShowing& showing, WriteNotices& writeNotices)
        : s(state), shown(showing), notices(writeNotices) {}

    // Validate, then the changed row is written (or the change dropped). A failed write throws
    // and leaves everything as it was, the pending row included.
    void leave(int action);
    void writeChanged();
    void dropPending() { s.pending.drop(); }
    void commitPending();
    void writeShown();
    void writeCells();  // the grid's unsaved cells, when there are
    // A grid row's values as it showed them: what a write from the grid must still find stored.
    RowWriter::Values asShown(const ResultRow& row) const;
    // The current row's fields as they were read.
    RowWriter::Values asRead() const;
    // Another user got there first: the row is read again and shown, and the user told.
    [[noreturn]] void refuse(qint64 rowid, RowWriter::Outcome outcome);

private:
    RowWriter::Values asReadOf(const ResultRow& row) const;
    bool touchesKeys(const RowWriter::Values& values) const;
    void writeUnchanged(qint64 rowid, const RowWriter::Values& values);
    void writeUnchanged(qint64 rowid, const RowWriter::Values& values,
                        const RowWriter::Values& read);
    void afterCellsWritten(qint64 rowid, const RowWriter::Values& values);
    void afterInsert();
    void afterWrite(qint64 rowid, bool keysMoved);

    CursorState& s;
    RowShowing& shown;
    WriteNotices& notices;
};

}  // namespace ostrel::store
