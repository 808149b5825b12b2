#pragma once

namespace ostrel::reference {

// The object names of a reference list form's controls, role by role: the names they are found
// by from outside the form (tests, benchmarks), set here and nowhere else. Every form has
// a name box; some have a detail box or the periods' day count below it.
struct ReferenceListObjectNames {
    static constexpr const char* Records = "datPrimaryRS";

    static constexpr const char* NameBox = "txtFields(0)";
    static constexpr const char* NameLabel = "lblLabels(0)";
    static constexpr const char* DetailBox = "txtFields(1)";
    static constexpr const char* DetailLabel = "lblLabels(1)";
    static constexpr const char* DaysBox = "Text1";
    static constexpr const char* DaysLabel = "Label1";

    static constexpr const char* ButtonRow = "picButtons";
    static constexpr const char* AddButton = "cmdAdd";
    static constexpr const char* DeleteButton = "cmdDelete";
    static constexpr const char* FindButton = "cmdRefresh";
    static constexpr const char* UpdateButton = "cmdUpdate";
    static constexpr const char* CloseButton = "cmdClose";
    static constexpr const char* ChangesButton = "cmdChanges";  // the record's audit trail

    // The methods form's test points and decision rule (MethodTemplate).
    static constexpr const char* TestPointsButton = "methodTestPointsButton";
};

}  // namespace ostrel::reference
