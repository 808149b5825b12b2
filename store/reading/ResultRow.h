#pragma once

#include "store/reading/CellValues.h"

namespace ostrel::store {

// One row as a data control reads it: the table's rowid, the values of the record source's
// fields (empty when only keys were read) and the values of the ordering fields, which with the
// rowid place the row in the record source's order. The rows of one read share one buffer.
// A row read with its values carries the version it was read at (-1 when not read).
struct ResultRow {
    qint64 rowid = 0;
    CellValues values;
    CellValues key;
    qint64 version = -1;
};

}  // namespace ostrel::store
