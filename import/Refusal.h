#pragma once

#include <QString>

namespace ostrel::import {

// One row of the old file that the register's rules refuse, and why; the row is not imported.
struct Refusal {
    QString table;
    qint64 row = 0;  // counted from 1 in the old table's order
    QString field;   // empty when the engine refused the row as a whole
    QString value;
    QString reason;
};

}  // namespace ostrel::import
