#pragma once

#include <QStringList>
#include <QVariantList>

#include "store/reading/ResultRow.h"
#include "store/writing/RowWriter.h"

namespace ostrel::store {

// The cells a grid changed in one of its rows, not yet written: the row's unsaved values, and
// the row as the grid showed it when its first cell was typed, which the file must still hold
// when they are written.
struct PendingCells {
    qint64 rowid = 0;
    RowWriter::Values values;
    RowWriter::Values asShown;

    void set(const QString& field, const QVariant& value);
    // A row's values in the order of fields, these cells put in when it is this row.
    QVariantList over(const ResultRow& row, const QStringList& fields) const;
};

}  // namespace ostrel::store
