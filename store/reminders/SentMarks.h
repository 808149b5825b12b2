#pragma once

#include <QDate>
#include <vector>

#include "store/reminders/DueAction.h"

namespace ostrel::store {

class Connection;

// What reminders have reported, kept in the register (table remindersent) so that every machine
// that runs them against the same register sees it: one mark per action, due date and kind
// ("due" while ahead, "overdue" from its due date on). An action keeps only its latest mark:
// the one of an earlier due date or kind goes when a new one is written.
class SentMarks {
public:
    static QString kind(const DueAction& action);
    // The actions not yet reported for their due date and kind, in their order.
    static std::vector<DueAction> unreported(Connection& db, const std::vector<DueAction>& actions);
    // Marks the actions reported on `day`, all in one transaction; an action marked meanwhile (by
    // another run) is not marked twice.
    static void mark(Connection& db, const std::vector<DueAction>& actions, const QDate& day);
};

}  // namespace ostrel::store
