#pragma once

#include <QDate>
#include <QString>

namespace ostrel::schedules {

// The SQL texts of the schedules: a fixed beginning, the date in double quotes in the user's
// short date form, and a fixed ending.
class ScheduleQuery {
public:
    enum class Order { None, Item, Action, DueDate };

    // The opening list: the actions due on exactly that day, in the engine's own order.
    static QString dueOn(const QDate& day);
    // Every action due on or before that day, overdue ones included, in the given order.
    static QString dueBy(const QDate& day, Order order);
};

}  // namespace ostrel::schedules
