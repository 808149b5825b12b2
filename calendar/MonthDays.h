#pragma once

#include <QDate>
#include <QLocale>

namespace ostrel::calendar {

// The days a month view shows: six weeks from the week that holds the first of the month, each
// week starting on the locale's first day of the week.
class MonthDays {
public:
    static constexpr int Weeks = 6;
    static constexpr int Days = Weeks * 7;

    explicit MonthDays(const QDate& anyDayOfMonth, const QLocale& locale = QLocale());

    QDate month() const { return month_; }  // the first of the month
    QDate first() const { return first_; }  // the top left cell
    QDate last() const { return first_.addDays(Days - 1); }
    QDate day(int cell) const { return first_.addDays(cell); }
    int cell(const QDate& day) const { return int(first_.daysTo(day)); }
    bool inMonth(const QDate& day) const;
    Qt::DayOfWeek weekday(int column) const;

private:
    QDate month_;
    QDate first_;
    Qt::DayOfWeek firstWeekday_;
};

}  // namespace ostrel::calendar
