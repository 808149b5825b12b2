#pragma once

namespace ostrel::reports {

// The object names of the labels window's controls, role by role: the names they are found by
// from outside the window (tests, help), set here and nowhere else.
struct LabelsObjectNames {
    // The two windows, one for each kind of label.
    static constexpr const char* ItemLabelsForm = "itemlabelsform";
    static constexpr const char* CalibrationDueForm = "calibrationdueform";
    static constexpr const char* Sheet = "labelSheet";
    static constexpr const char* Order = "labelOrder";
    static constexpr const char* ChoiceField = "labelChoiceField";
    static constexpr const char* ChoiceValue = "labelChoiceValue";
    static constexpr const char* Preview = "labelPreview";
    static constexpr const char* Count = "labelCount";
    static constexpr const char* PrintButton = "labelPrint";
    static constexpr const char* PdfButton = "labelSavePdf";
    static constexpr const char* CloseButton = "labelClose";
};

}  // namespace ostrel::reports
