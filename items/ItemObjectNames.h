#pragma once

namespace ostrel::items {

// The object names of the item window's controls, role by role: the names they are found by
// from outside the window (tests, benchmarks), set here and nowhere else. A field and its
// label share the number of the field's place in itemtable.
struct ItemObjectNames {
    static constexpr const char* ItemRecords = "datPrimaryRS";
    static constexpr const char* GroupList = "Data1";
    static constexpr const char* LocationList = "Data2";
    static constexpr const char* DepartmentList = "Data3";
    static constexpr const char* StatusList = "Data4";

    static constexpr const char* Banner = "Label1";

    static constexpr const char* ItemBox = "txtFields(0)";
    static constexpr const char* DescriptionBox = "txtFields(1)";
    static constexpr const char* GroupCombo = "DBCombo1";
    static constexpr const char* LocationCombo = "DBCombo2";
    static constexpr const char* DepartmentCombo = "DBCombo3";
    static constexpr const char* PurchaseDatePicker = "SSDate";
    static constexpr const char* SerialNumberBox = "txtFields(5)";
    static constexpr const char* StatusCombo = "DBCombo4";
    static constexpr const char* SupplierBox = "txtFields(8)";
    static constexpr const char* FirstUserFieldBox = "txtFields(9)";
    static constexpr const char* SecondUserFieldBox = "txtFields(10)";
    static constexpr const char* MemoBox = "txtFields(11)";

    static constexpr const char* ItemLabel = "lblLabels(0)";
    static constexpr const char* DescriptionLabel = "lblLabels(1)";
    static constexpr const char* GroupLabel = "lblLabels(2)";
    static constexpr const char* LocationLabel = "lblLabels(3)";
    static constexpr const char* PurchaseDateLabel = "lblLabels(4)";
    static constexpr const char* SerialNumberLabel = "lblLabels(5)";
    static constexpr const char* DepartmentLabel = "lblLabels(6)";
    static constexpr const char* StatusLabel = "lblLabels(7)";
    static constexpr const char* SupplierLabel = "lblLabels(8)";
    static constexpr const char* FirstUserFieldLabel = "lblLabels(9)";
    static constexpr const char* SecondUserFieldLabel = "lblLabels(10)";
    static constexpr const char* MemoLabel = "lblLabels(11)";

    static constexpr const char* IndexFrame = "Frame1";
    // The index options in order: item, group, site, department, user1, user2.
    static constexpr const char* IndexOptions[] = {"Option1", "Option2", "Option3",
                                                   "Option4", "Option5", "Option6"};

    static constexpr const char* AddButton = "cmdAdd";
    static constexpr const char* DeleteButton = "cmdDelete";
    static constexpr const char* EditButton = "editc";
    static constexpr const char* FindButton = "findc";
    static constexpr const char* UpdateButton = "cmdUpdate";
    static constexpr const char* CloseButton = "cmdClose";
    static constexpr const char* ChangesButton = "cmdChanges";  // the item's audit trail

    // The reference box a scanner types into (ItemScanFind).
    static constexpr const char* ScanFindLabel = "scanFindLabel";
    static constexpr const char* ScanFindBox = "scanFindBox";
    // The label of the item shown (ItemLabelButton).
    static constexpr const char* LabelButton = "labelButton";
    // Traceability (ItemTraceability): whether the item is a standard, and its attachments.
    static constexpr const char* StandardFrame = "standardFrame";
    static constexpr const char* StandardKind = "standardKind";
    static constexpr const char* AttachmentsButton = "itemAttachmentsButton";
};

}  // namespace ostrel::items
