#pragma once

#include <QDate>
#include <vector>

#include "store/reminders/DueAction.h"

namespace ostrel::store {

class Connection;

// The scheduled actions that are overdue or fall due within a number of days of a day, as the
// schedules list them: every action whose next date is on or before that day plus the days (the
// overdue ones included), none without a next date.
class DueActions {
public:
    // The orders of the schedules' lists: by due date (the most overdue first), item or action;
    // the due date, then the item, decide among equals.
    enum class Order { DueDate, Item, Action };

    static std::vector<DueAction> read(Connection& db, const QDate& today, int days,
                                       Order order = Order::DueDate);
    // The actions due between two days, both included (a calendar's window).
    static std::vector<DueAction> between(Connection& db, const QDate& first, const QDate& last,
                                          const QDate& today);
};

}  // namespace ostrel::store
