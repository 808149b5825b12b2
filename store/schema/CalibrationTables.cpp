/*
 * Describes the tables of measured calibrations as data, building the three point tables from one
 * shared block of fields, so that a point has the same fields in a method, a scheduled action and
 * a reading.
 */
#include "store/schema/CalibrationTables.h"

#include "store/schema/SchemaFields.h"

namespace ostrel::store {

namespace {

using namespace fields;

// A test point's fields, in a scheduled action's, a method's and a reading's rows alike.
std::vector<FieldDef> pointFields(std::vector<FieldDef> owner) {
    // The owner's link stays first and these eleven follow it. A field added here appears in
    // testpoints, methodpoints and readings at once.
    for (FieldDef f : {integer("seq"), text("point", 40), real("nominal"), text("unit", 15),
                       text("tolkind", 10), real("tolvalue"), real("span"), real("lower"),
                       real("upper"), real("uncertainty"), real("coverage")})
        owner.push_back(f);
    return owner;
}

}  // namespace

std::vector<TableDef> calibrationTables() {
    std::vector<FieldDef> readings = pointFields({link("historyid", "historytable")});
    // What was found comes after the point itself, so readings has 17 fields: the link, the eleven
    // of a point and these five.
    for (FieldDef f : {real("asfound"), real("asleft"), text("reason", 20), text("foundresult", 15),
                       text("leftresult", 15)})
        readings.push_back(f);
    return {
        {"testpoints",
         pointFields({link("actionid", "ostreltable")}),
         {index("actionindex", "actionid")}},
        {"methodpoints",
         pointFields({link("methodid", "methods")}),
         {index("methodindex", "methodid")}},
        {"methodrules",
         {link("methodid", "methods"), text("rule", 20)},
         {index("methodindex", "methodid", true)}},
        {"readings", readings, {index("historyindex", "historyid")}},
        {"calresults",
         {link("historyid", "historytable"), text("result", 15), text("rule", 20),
          text("certno", 40)},
         {index("historyindex", "historyid", true)}},
    };
}

}  // namespace ostrel::store
