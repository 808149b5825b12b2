#include "store/schema/ReminderTables.h"

namespace ostrel::store {

std::vector<TableDef> reminderTables() {
    return {
        {ReminderTables::addressTable(),
         {{QStringLiteral("operative"), FieldKind::Text, 30},
          {QStringLiteral("address"), FieldKind::Text, ReminderTables::AddressWidth}},
         {{QStringLiteral("operativeindex"), QStringLiteral("operative"), false}}},
        {ReminderTables::sentTable(),
         {{QStringLiteral("actionid"), FieldKind::Number, 0},
          {QStringLiteral("nextdate"), FieldKind::Date, 0},
          {QStringLiteral("kind"), FieldKind::Text, 10},
          {QStringLiteral("sentdate"), FieldKind::Date, 0}},
         {}},
    };
}

}  // namespace ostrel::store
