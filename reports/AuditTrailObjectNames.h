#pragma once

namespace ostrel::reports {

// The object names of the Audit Trail window's controls, role by role: the names they are found
// by from outside the window (tests, help), set here and nowhere else.
struct AuditTrailObjectNames {
    static constexpr const char* Form = "audittrailform";
    static constexpr const char* From = "auditFrom";
    static constexpr const char* To = "auditTo";
    static constexpr const char* Table = "auditTable";
    static constexpr const char* User = "auditUser";
    static constexpr const char* ShowButton = "auditShow";
    static constexpr const char* Entries = "auditEntries";
    static constexpr const char* Count = "auditCount";
    static constexpr const char* PreviewButton = "auditPreview";
    static constexpr const char* ExportButton = "auditExport";
    static constexpr const char* CloseButton = "auditClose";
};

}  // namespace ostrel::reports
