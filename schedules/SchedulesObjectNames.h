#pragma once

namespace ostrel::schedules {

// The object names of the schedules window's controls, role by role: the names they are found
// by from outside the window (tests, benchmarks), set here and nowhere else.
struct SchedulesObjectNames {
    static constexpr const char* ShownList = "Data1";
    static constexpr const char* Banner = "Label3";
    static constexpr const char* ScheduleGrid = "DBGrid1";

    static constexpr const char* WeekByItemButton = "weeklybyitem";
    static constexpr const char* WeekByActionButton = "weeklybyaction";
    static constexpr const char* WeekByDueDateButton = "weeklyduedate";
    static constexpr const char* MonthByItemButton = "monthbyitem";
    static constexpr const char* MonthByActionButton = "monthlybyaction";
    static constexpr const char* MonthByDueDateButton = "monthlyduedate";

    static constexpr const char* DaysAheadLabel = "Label1";
    static constexpr const char* DaysAheadBox = "Text1";
    static constexpr const char* DaysUnitLabel = "Label2";
    static constexpr const char* CalculateButton = "updatec";
    static constexpr const char* CloseButton = "closec";

    // The way to the calendar (CalendarButtons), under Calculate and Close.
    static constexpr const char* SaveCalendarButton = "saveCalendarButton";
    static constexpr const char* MonthViewButton = "monthViewButton";
};

}  // namespace ostrel::schedules
