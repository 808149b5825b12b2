#pragma once

namespace ostrel::calibration {

// The object names of the calibration dialogs' controls, by role: the one place they are given.
struct CalibrationObjectNames {
    // Test points of a scheduled action or a method.
    static constexpr const char* TestPointsDialog = "testPointsDialog";
    static constexpr const char* PointsTable = "testPointsTable";
    static constexpr const char* AddPointButton = "addTestPointButton";
    static constexpr const char* RemovePointButton = "removeTestPointButton";
    static constexpr const char* RuleLabel = "decisionRuleLabel";
    static constexpr const char* Rule = "decisionRule";            // a method's decision rule
    static constexpr const char* ToleranceKind = "toleranceKind";  // each row's, with its number

    // Readings of one calibration.
    static constexpr const char* ReadingsDialog = "readingsDialog";
    static constexpr const char* ReadingsTable = "readingsTable";
    static constexpr const char* RuleShown = "readingsRule";
    static constexpr const char* Result = "calibrationResult";
    static constexpr const char* NoReadingReason =
        "noReadingReason";  // each row's, with its number
    // The user's decision where the guard band leaves a point indeterminate: each row's, with its
    // number; enabled only on such a row.
    static constexpr const char* Decision = "indeterminateDecision";
    static constexpr const char* ExportButton = "exportReadingsButton";
    static constexpr const char* CertificateNumber = "certificateNumber";

    static constexpr const char* Buttons = "dialogButtons";
};

}  // namespace ostrel::calibration
