#pragma once

#include <QDate>
#include <QDateTime>
#include <vector>

#include "store/reminders/DueAction.h"

namespace ostrel::store {

class Connection;

// What reminders have reported, kept in the register (table remindersent) so that every machine
// that runs them against the same register sees it: one mark per action, due date and kind
// ("due" while ahead, "overdue" from its due date on). An action keeps only its latest mark:
// the one of an earlier due date or kind goes when a new one is written.
//
// A run first claims what it will report, in one transaction, so that a run on another machine
// at the same time reports none of it; once the list is written out or mailed, the claims of
// what was reported become marks and the others are given up. A claim left by a run that never
// finished (killed, the machine down) lapses after ClaimMinutes, and the action is reported by
// the next run.
class SentMarks {
public:
    static constexpr int ClaimMinutes = 15;

    static QString kind(const DueAction& action);
    // Claims the actions not yet reported for their due date and kind, nor claimed by a run
    // still within its time; gives those claimed, in their order.
    static std::vector<DueAction> claim(Connection& db, const std::vector<DueAction>& actions,
                                        const QDateTime& now = QDateTime::currentDateTimeUtc());
    // The claims of `reported` become marks of `day`; those of `unreported` are given up. One
    // transaction.
    static void settle(Connection& db, const std::vector<DueAction>& reported,
                       const std::vector<DueAction>& unreported, const QDate& day);
};

}  // namespace ostrel::store
