#pragma once

class QGridLayout;

namespace ostrel::widgets {
class Form;
}

namespace ostrel::schedules {

// The schedules' way to the calendar, under Calculate and Close: "Save as Calendar..." writes
// the actions due within a year (the overdue ones included) as an iCalendar file for a calendar
// program; "Month View" opens the month at a glance.
class CalendarButtons {
public:
    static constexpr int DaysAhead = 365;

    static void add(widgets::Form* form, QGridLayout* layout, int row, int column);
    // Writes the file whole or not at all; a failure is shown to the user.
    static void saveCalendar();
};

}  // namespace ostrel::schedules
