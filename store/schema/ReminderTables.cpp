/*
 * Defines the two reminder tables and their indexes as plain data, which makeTables() in
 * Schema.cpp appends to its list, so that they are created and checked with it.
 */
#include "store/schema/ReminderTables.h"

#include "store/schema/SchemaFields.h"

namespace ostrel::store {

using namespace fields;

std::vector<TableDef> reminderTables() {
    return {
        {ReminderTables::addressTable(),
         {text("operative", 30), text("address", ReminderTables::AddressWidth)},
         {index("operativeindex", "operative")}},
        {ReminderTables::sentTable(),
         {link("actionid", "ostreltable"), date("nextdate"), text("kind", 10), date("sentdate")},
         {index("actionindex", "actionid")}},
    };
}

}  // namespace ostrel::store
