#pragma once

namespace ostrel::shell {

// The object names of the main menu's controls, role by role: the names they are found by from
// outside the window (tests, the program's check), set here and nowhere else. A button that opens
// a form is named after the form's role.
struct MainMenuObjectNames {
    static constexpr const char* Heading = "Label1";
    static constexpr const char* Icon = "Image1";

    static constexpr const char* Menu = "menu";
    static constexpr const char* HelpEntry = "helpc";
    static constexpr const char* AboutEntry = "aboutc";
    static constexpr const char* RepairEntry = "repairc";
    static constexpr const char* BackupEntry = "backupc";
    static constexpr const char* AuditEntry = "auditc";  // Verify Audit Trail

    static constexpr const char* ActionMaintenanceButton = "menuostrel";
    static constexpr const char* ItemButton = "menuitem";
    static constexpr const char* MethodsButton = "menumethods";
    static constexpr const char* GroupButton = "menugroup";
    static constexpr const char* ResponsibilityButton = "menuoperative";
    static constexpr const char* LocationButton = "menulocation";
    static constexpr const char* PeriodButton = "menuperiod";
    static constexpr const char* DepartmentButton = "menudepartment";
    static constexpr const char* StatusButton = "menustatus";
    static constexpr const char* ActionTypeButton = "menuactionCommand1";
    static constexpr const char* SchedulesButton = "menuschedules";
    static constexpr const char* ReportsButton = "menureports";
    static constexpr const char* ExitButton = "exitc";
};

}  // namespace ostrel::shell
