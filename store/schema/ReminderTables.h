#pragma once

#include <QString>
#include <vector>

#include "store/schema/Schema.h"

namespace ostrel::store {

// The tables of reminders: the e-mail address of each responsibility that has one
// (reminderaddresses: operative, address), and the reminders reported (remindersent: the action,
// its due date, the kind "due" or "overdue", the day it was reported), so that a reminder that
// reports only what is new reports each once, from whichever machine it runs.
class ReminderTables {
public:
    static QString addressTable() { return QStringLiteral("reminderaddresses"); }
    static QString sentTable() { return QStringLiteral("remindersent"); }
    static constexpr int AddressWidth = 254;
};

std::vector<TableDef> reminderTables();

}  // namespace ostrel::store
