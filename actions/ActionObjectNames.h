#pragma once

namespace ostrel::actions {

// The object names of the action maintenance window's controls, by role: the one place they are
// given. A control is found by its object name (tests look controls up by it,
// the record navigator is named after its data control), so these stay the window's original
// control names, while the code calls each control by its role.
struct ActionObjectNames {
    // Data controls.
    static constexpr const char* scheduledActions = "Data1";
    static constexpr const char* itemChoices = "Data2";
    static constexpr const char* actionChoices = "Data3";
    static constexpr const char* periodChoices = "Data4";
    static constexpr const char* operativeChoices = "Data5";
    static constexpr const char* itemDetails = "Data6";
    static constexpr const char* itemHistory = "Data7";
    static constexpr const char* allItems = "Data8";
    static constexpr const char* itemActions = "Data9";
    static constexpr const char* overdueActions = "Data10";
    static constexpr const char* groups = "Data11";
    static constexpr const char* methodChoices = "Data12";
    static constexpr const char* periodLookup = "Data13";

    // The window's frame.
    static constexpr const char* menuBar = "MenuBar";
    static constexpr const char* canvas = "Canvas";
    static constexpr const char* formArea = "FormArea";

    // Upper frame: entry fields and their labels.
    static constexpr const char* upperFrame = "Frame1";
    static constexpr const char* itemRefLabel = "Label1";
    static constexpr const char* itemRef = "DBCombo1";
    static constexpr const char* actionLabel = "Label2";
    static constexpr const char* action = "DBCombo2";
    static constexpr const char* methodLabel = "Label3";
    static constexpr const char* method = "DBCombo7";
    static constexpr const char* frequencyLabel = "Label4";
    static constexpr const char* frequency = "DBCombo3";
    static constexpr const char* responsibilityLabel = "Label5";
    static constexpr const char* responsibility = "DBCombo4";
    static constexpr const char* actionDateLabel = "Label6";
    static constexpr const char* actionDate = "text2";
    static constexpr const char* nextActionDateLabel = "Label8";
    static constexpr const char* nextActionDate = "Text3";

    // Index options and the overdue list.
    static constexpr const char* indexFrame = "Frame3";
    static constexpr const char* indexByItem = "op1";
    static constexpr const char* indexByAction = "op2";
    static constexpr const char* indexByResponsibility = "op3";
    static constexpr const char* indexOptions = "IndexOptions";
    static constexpr const char* overdueCaption = "OverdueCaption";
    static constexpr const char* overdueList = "DBGrid5";

    // Data Navigator frame.
    static constexpr const char* navigatorFrame = "Frame2";
    static constexpr const char* addButton = "newc";
    static constexpr const char* editButton = "editc";
    static constexpr const char* findButton = "findc";
    static constexpr const char* saveButton = "savec";
    static constexpr const char* updateButton = "upd";
    static constexpr const char* deleteButton = "deletec";
    static constexpr const char* closeButton = "exitc";

    // Item browser; its pages are named by their captions.
    static constexpr const char* browser = "listacc";
    static constexpr const char* itemDetailsCaption = "Label17";
    static constexpr const char* itemDetailsList = "DBGrid1";
    static constexpr const char* allItemsCaption = "Label16";
    static constexpr const char* allItemsList = "DBGrid2";
    static constexpr const char* orderByItemButton = "orderitemc";
    static constexpr const char* orderByGroupButton = "ordergroupc";
    static constexpr const char* orderByLocationButton = "locationc";
    static constexpr const char* orderByDepartmentButton = "bydepc";
    static constexpr const char* orderByUser1Button = "user1c";
    static constexpr const char* orderByUser2Button = "user2c";
    static constexpr const char* comments = "Text6";
    static constexpr const char* historyCaption = "Label15";
    static constexpr const char* historyList = "DBGrid3";
    static constexpr const char* itemActionsCaption = "Label14";
    static constexpr const char* itemActionsList = "DBGrid4";

    // Update tab.
    static constexpr const char* dueDateLabel = "Label9";
    static constexpr const char* dueDate = "Text8";
    static constexpr const char* actualDateLabel = "Label10";
    static constexpr const char* actualDate = "SSDateCombo1";
    static constexpr const char* resultsLabel = "Label11";
    static constexpr const char* results = "Text4";
    static constexpr const char* notesLabel = "Label12";
    static constexpr const char* notes = "Text5";
    static constexpr const char* actionByLabel = "Label13";
    static constexpr const char* actionBy = "DBCombo5";
    static constexpr const char* doActionButton = "addhis";
    static constexpr const char* updateDoneButton = "updatec";
    static constexpr const char* updateNote = "Label7";
};

}  // namespace ostrel::actions
