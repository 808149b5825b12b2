#pragma once

#include <vector>

#include "store/schema/Schema.h"

namespace ostrel::store {

// The tables of traceability: the items marked as standards, the standards used for each
// history row with their state at use, the files attached to items and history rows (their
// facts and their bytes in chunks), and the impact reviews with the calibrations each lists.
std::vector<TableDef> traceabilityTables();

}  // namespace ostrel::store
