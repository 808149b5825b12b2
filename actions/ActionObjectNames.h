#pragma once

namespace ostrel::actions {

// The object names of the action maintenance window's controls, by role: the one place they are
// given. A control is found by its object name (tests look controls up by it,
// the record navigator is named after its data control), so these stay the window's original
// control names, while the code calls each control by its role.
struct ActionObjectNames {
    // Data controls.
    static constexpr const char* ScheduledActions = "Data1";
    static constexpr const char* ItemChoices = "Data2";
    static constexpr const char* ActionChoices = "Data3";
    static constexpr const char* PeriodChoices = "Data4";
    static constexpr const char* OperativeChoices = "Data5";
    static constexpr const char* ItemDetails = "Data6";
    static constexpr const char* ItemHistory = "Data7";
    static constexpr const char* AllItems = "Data8";
    static constexpr const char* ItemActions = "Data9";
    static constexpr const char* OverdueActions = "Data10";
    static constexpr const char* Groups = "Data11";
    static constexpr const char* MethodChoices = "Data12";
    static constexpr const char* PeriodLookup = "Data13";

    // The window's frame.
    static constexpr const char* MenuBar = "MenuBar";
    static constexpr const char* Canvas = "Canvas";
    static constexpr const char* FormArea = "FormArea";

    // Upper frame: entry fields and their labels.
    static constexpr const char* UpperFrame = "Frame1";
    static constexpr const char* ItemRefLabel = "Label1";
    static constexpr const char* ItemRef = "DBCombo1";
    static constexpr const char* ActionLabel = "Label2";
    static constexpr const char* Action = "DBCombo2";
    static constexpr const char* MethodLabel = "Label3";
    static constexpr const char* Method = "DBCombo7";
    static constexpr const char* FrequencyLabel = "Label4";
    static constexpr const char* Frequency = "DBCombo3";
    static constexpr const char* ResponsibilityLabel = "Label5";
    static constexpr const char* Responsibility = "DBCombo4";
    static constexpr const char* ActionDateLabel = "Label6";
    static constexpr const char* ActionDate = "text2";
    static constexpr const char* NextActionDateLabel = "Label8";
    static constexpr const char* NextActionDate = "Text3";

    // Index options and the overdue list.
    static constexpr const char* IndexFrame = "Frame3";
    static constexpr const char* IndexByItem = "op1";
    static constexpr const char* IndexByAction = "op2";
    static constexpr const char* IndexByResponsibility = "op3";
    static constexpr const char* IndexOptions = "IndexOptions";
    static constexpr const char* OverdueCaption = "OverdueCaption";
    static constexpr const char* OverdueList = "DBGrid5";

    // Data Navigator frame.
    static constexpr const char* NavigatorFrame = "Frame2";
    static constexpr const char* AddButton = "newc";
    static constexpr const char* EditButton = "editc";
    static constexpr const char* FindButton = "findc";
    static constexpr const char* SaveButton = "savec";
    static constexpr const char* UpdateButton = "upd";
    static constexpr const char* DeleteButton = "deletec";
    static constexpr const char* CloseButton = "exitc";
    static constexpr const char* ChangesButton = "changesc";  // the scheduled action's trail

    // Item browser; its pages are named by their captions.
    static constexpr const char* Browser = "listacc";
    static constexpr const char* ItemDetailsCaption = "Label17";
    static constexpr const char* ItemDetailsList = "DBGrid1";
    static constexpr const char* AllItemsCaption = "Label16";
    static constexpr const char* AllItemsList = "DBGrid2";
    static constexpr const char* OrderByItemButton = "orderitemc";
    static constexpr const char* OrderByGroupButton = "ordergroupc";
    static constexpr const char* OrderByLocationButton = "locationc";
    static constexpr const char* OrderByDepartmentButton = "bydepc";
    static constexpr const char* OrderByUser1Button = "user1c";
    static constexpr const char* OrderByUser2Button = "user2c";
    static constexpr const char* Comments = "Text6";
    static constexpr const char* HistoryCaption = "Label15";
    static constexpr const char* HistoryList = "DBGrid3";
    static constexpr const char* HistoryChangesButton = "hischangesc";  // the done action's trail
    static constexpr const char* HistoryCorrectButton = "hiscorrectc";  // a correction, with reason
    static constexpr const char* ItemActionsCaption = "Label14";
    static constexpr const char* ItemActionsList = "DBGrid4";

    // Update tab.
    static constexpr const char* DueDateLabel = "Label9";
    static constexpr const char* DueDate = "Text8";
    static constexpr const char* ActualDateLabel = "Label10";
    static constexpr const char* ActualDate = "SSDateCombo1";
    static constexpr const char* ResultsLabel = "Label11";
    static constexpr const char* Results = "Text4";
    static constexpr const char* NotesLabel = "Label12";
    static constexpr const char* Notes = "Text5";
    static constexpr const char* ActionByLabel = "Label13";
    static constexpr const char* ActionBy = "DBCombo5";
    static constexpr const char* DoActionButton = "addhis";
    static constexpr const char* UpdateDoneButton = "updatec";
    static constexpr const char* UpdateNote = "Label7";

    // Calibration: the test points of the action shown and the readings of the action being done
    // on the Update tab, the shown history row's result and readings (ActionCalibration).
    static constexpr const char* TestPointsButton = "testPointsButton";
    static constexpr const char* ReadingsButton = "readingsButton";
    static constexpr const char* ReadingsSummary = "readingsSummary";
    static constexpr const char* HistoryCalibration = "historyCalibration";
    static constexpr const char* HistoryReadingsButton = "historyReadingsButton";
    // Traceability: the standards used on the action being done, and the attachments of the
    // history row shown (ActionTraceability).
    static constexpr const char* StandardsUsedButton = "standardsUsedButton";
    static constexpr const char* StandardsUsedText = "standardsUsedText";
    static constexpr const char* HistoryAttachmentsButton = "historyAttachmentsButton";
    // Correct...: the corrected fields of a done action and the reason (CorrectionDialog).
    static constexpr const char* CorrectionDialog = "correctionDialog";
    static constexpr const char* CorrectionDate = "correctionDate";
    static constexpr const char* CorrectionOperative = "correctionOperative";
    static constexpr const char* CorrectionResults = "correctionResults";
    static constexpr const char* CorrectionNotes = "correctionNotes";
    static constexpr const char* CorrectionReason = "correctionReason";
    static constexpr const char* CorrectionButtons = "correctionButtons";
};

}  // namespace ostrel::actions
