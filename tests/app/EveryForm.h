#pragma once

// Every form of the program with the main menu's button that opens it (none for the main menu
// itself), for tests that go through them all.

#include <QString>
#include <vector>

namespace ostrel::test {

struct FormOpener {
    const char* opener;  // on the main menu; empty for the main menu itself
    const char* form;
};

inline const std::vector<FormOpener>& everyForm() {
    static const std::vector<FormOpener> forms = {
        {"", "startup"},
        {"menuostrel", "ostform"},
        {"menuitem", "itemform"},
        {"menumethods", "methodsform"},
        {"menugroup", "groupform"},
        {"menuoperative", "operativeform"},
        {"menulocation", "locationform"},
        {"menuperiod", "periodform"},
        {"menudepartment", "departmentform"},
        {"menustatus", "statusform"},
        {"menuactionCommand1", "actionform"},
        {"menuschedules", "schedulesform"},
        {"menureports", "reportsform"},
    };
    return forms;
}

}  // namespace ostrel::test
