/*
 * Works out where the month grid starts and which weekday heads each column.
 */
#include "calendar/MonthDays.h"

namespace ostrel::calendar {

MonthDays::MonthDays(const QDate& anyDayOfMonth, const QLocale& locale)
    : month_(anyDayOfMonth.year(), anyDayOfMonth.month(), 1),
      firstWeekday_(locale.firstDayOfWeek()) {
    // With the first on a Wednesday (3) and weeks from Sunday (7), (3 - 7 + 7) % 7 goes 3 days
    // back.
    const int back = (month_.dayOfWeek() - int(firstWeekday_) + 7) % 7;
    first_ = month_.addDays(-back);
}

bool MonthDays::inMonth(const QDate& day) const {
    return day.year() == month_.year() && day.month() == month_.month();
}

Qt::DayOfWeek MonthDays::weekday(int column) const {
    return Qt::DayOfWeek((int(firstWeekday_) - 1 + column) % 7 + 1);
}

}  // namespace ostrel::calendar
