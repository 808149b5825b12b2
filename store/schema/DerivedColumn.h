#pragma once

#include <QString>

namespace ostrel::store {

// A value read with each row of a record source that no field of its table holds: an SQL
// expression over the row (its table named as in the FROM clause), written by the program from
// schema names and never from input, read-only. Grids show it by its name like a field; the
// same statement reads it with the row, so a list of any length costs no statement per row.
struct DerivedColumn {
    QString name;
    QString expression;
};

}  // namespace ostrel::store
