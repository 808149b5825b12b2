#pragma once

#include <QDate>

namespace ostrel::store {

class Connection;

// The demo register written by ostrel-newdb --demo: reference lists, about thirty items of
// measuring and workshop equipment, their scheduled actions with due dates counted from `today`
// (some overdue, some due today, this week and this month) and a history of actions done.
class DemoRegister {
public:
    static void fill(Connection& db, const QDate& today);
};

}  // namespace ostrel::store
