#pragma once

#include <QDate>

namespace ostrel::store {

// Today's date. Tests set it; everyone else reads it here rather than from the system clock.
class Clock {
public:
    static QDate today();
    static void setToday(const QDate& date);  // an invalid date goes back to the system clock
};

}  // namespace ostrel::store
