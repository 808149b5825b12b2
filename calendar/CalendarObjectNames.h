#pragma once

namespace ostrel::calendar {

// The object names of the month view's controls, role by role: the names they are found by from
// outside the window (tests, help), set here and nowhere else. Day n of the grid (from 0, the
// top left cell) is DayList + n.
struct CalendarObjectNames {
    static constexpr const char* MonthCaption = "monthCaption";
    static constexpr const char* PreviousMonth = "previousMonth";
    static constexpr const char* NextMonth = "nextMonth";
    static constexpr const char* ThisMonth = "thisMonth";
    static constexpr const char* DayGrid = "dayGrid";
    static constexpr const char* DayList = "dayList";
    static constexpr const char* CloseButton = "closeMonth";
};

}  // namespace ostrel::calendar
