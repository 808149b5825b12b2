#pragma once

#include <QVariantList>

namespace ostrel::store {

// One row as a data control reads it: the table's rowid, the values of the record source's
// fields (empty when only keys were read) and the values of the ordering fields, which with the
// rowid place the row in the record source's order.
struct ResultRow {
    qint64 rowid = 0;
    QVariantList values;
    QVariantList key;
};

}  // namespace ostrel::store
