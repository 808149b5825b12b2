#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <vector>

#include "store/reading/ResultRow.h"
#include "store/records/DataControl.h"

namespace ostrel::store {

// The rows of a data control's record source as a grid reads them: a window of them anywhere
// in a list of any length, in order, read by key, and the cells the grid changed in one of its
// rows, not yet written. It reads through its control's handle and statements and follows its
// control's refreshes (the control's rowsChanged and rowWrittenElsewhere say when to read again).
//
// Rules:
// - A grid's edits: the cells changed in one row are that row's unsaved values, which
//   shownValues() shows, written together when the grid leaves the row (writePendingCells) or
//   the control leaves its row, refreshes or closes; closing without close() loses them. A
//   value is checked against the file's rules, and the row against what the grid showed, when
//   it is set: a refused value throws and is not kept; a row another user changed throws
//   OtherUserChange and its unsaved cells are let go.
// - A grid writes over or deletes a row only while the file still holds it as the grid showed
//   it (the row as read, its values with it): when another user wrote or deleted it since,
//   nothing is written, the rows are read again (rowsChanged) and OtherUserChange is thrown.
class RowSource {
public:
    // The first or last rows, the rows after or before a row the grid holds, read by key; or
    // the rows at a counted offset. A source that can't be read by key (see KeysetQuery) reads
    // After at the offset given and gives nothing for Last and Before.
    enum class WindowRead { First, Last, After, Before, AtOffset };

    explicit RowSource(DataControl::Impl& control) : d(control) {}

    std::vector<ResultRow> windowRows(WindowRead read, const ResultRow* from, qint64 offset,
                                      int limit) const;
    // The first rows as the refresh that opened the record source read them, for a grid that
    // follows it: those the control holds when it read as many (or all there are), else read.
    std::vector<ResultRow> firstRowsOfRefresh(int limit) const;
    // How many rows a grid that follows the control's refreshes reads first: a refresh from now
    // on reads that many at once (a chunk when none is given).
    void setFirstRowsShown(int rows);
    bool readsByKey() const;
    int openings() const;  // how often the record source was opened anew: a grid starts again
    // About how many rows the record source holds, without counting them: the table's largest
    // rowid (exact for a table nothing was deleted from, more than a condition lets through).
    qint64 estimatedRowCount() const;
    // Every row of the record source in its order, in fieldNames() order, the row with unsaved
    // cells with them; read in chunks and not kept, so that a list of any length is written out
    // in bounded memory. Nothing when the control is not open.
    void forEachRow(const std::function<void(const QVariantList& values)>& take) const;

    // The grid's unsaved cells. Setting a cell of another row writes the cells of the one before.
    void setPendingCell(const ResultRow& shown, const QString& field, const QVariant& value);
    bool hasPendingCells() const;
    qint64 pendingRowid() const;  // 0 when no row has unsaved cells
    void writePendingCells();     // on failure the cells stay unsaved and the error is thrown
    void dropPendingCells();
    QVariantList shownValues(const ResultRow& row) const;  // its values, unsaved ones put in

    void deleteRow(const ResultRow& shown);

private:
    DataControl::Impl& d;
};

}  // namespace ostrel::store
