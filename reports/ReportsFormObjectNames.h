#pragma once

namespace ostrel::reports {

// The object names of the reports form's controls, role by role: the names they are found by
// from outside the window (tests, help), set here and nowhere else. Report n's button is
// ReportButtons[n - 1].
struct ReportsFormObjectNames {
    static constexpr const char* ItemRecords = "Data1";
    static constexpr const char* Banner = "Label1";
    static constexpr const char* ReportButtons[] = {
        "report1",  "report2",  "report3",  "report4",  "report5",  "report6",  "report7",
        "report8",  "report9",  "report10", "report11", "report12", "report13", "report14",
        "report15", "report16", "report17", "report18", "report19", "report20"};
    static constexpr const char* QuitButton = "Command4";
    // The labels for the equipment, beside the seventeen reports.
    static constexpr const char* ItemLabelsButton = "itemlabels";
    static constexpr const char* CalibrationLabelsButton = "calibrationlabels";
    // Opens the traceability window, when the program has it.
    static constexpr const char* TraceabilityButton = "traceabilityButton";
};

}  // namespace ostrel::reports
