#pragma once

#include <vector>

#include "store/schema/Schema.h"

namespace ostrel::store {

// The tables of calibrations with measured results, after the eleven:
//  - testpoints: the points a scheduled action tests (actionid names its ostreltable row);
//  - methodpoints: a method's points, the template a new scheduled action of it starts from;
//  - methodrules: a method's decision rule where it is not simple acceptance;
//  - readings: what a calibration found at each point, with the point's tolerance and U as they
//    were at the reading (historyid names the history row);
//  - calresults: one row per history row that carries a calibration's result: the result
//    (pass, fail, adjusted, indeterminate), the rule that decided it (simple, guardband) and the
//    certificate number.
std::vector<TableDef> calibrationTables();

}  // namespace ostrel::store
