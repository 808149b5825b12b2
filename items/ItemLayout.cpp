/*
 * Creates the data controls, fields, Index frame and buttons of the item window in one pass and
 * returns pointers to them in an ItemControls, which ItemForm keeps and connects. The order of the
 * steps matters: the data controls come first because the fields bind to them, and the Find button
 * comes before the scan box and the label button, which follow its enabled state. Small helpers
 * give each kind of widget its name, binding and size. Nothing is kept here between calls.
 */
#include "items/ItemLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

#include "items/ItemLabelButton.h"
#include "items/ItemObjectNames.h"
#include "items/ItemScanFind.h"
#include "store/records/DataControl.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/DataControls.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/FieldLabel.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/bound/RecordNavigator.h"
#include "widgets/form/Banner.h"
#include "widgets/form/Form.h"
#include "widgets/form/HelpMenuBar.h"

namespace ostrel::items {

namespace {

using store::DataControl;
using Names = ItemObjectNames;

// At the minimum width, a label column of 130 and a spacing of 8 leave 560 - 130 - 8 = 422 for the
// fields; at the maximum of 900 they leave 762.
constexpr int FieldsMinimumWidth = 560;  // the label and field column
constexpr int FieldsMaximumWidth = 900;
constexpr int LabelWidth = 130;
constexpr int MemoHeight = 64;
// The two memo boxes can grow from 64 up to this height when the window has room to spare.
constexpr int MemoMaximumHeight = 150;
constexpr int ButtonWidth = 92;

// A field label: right-aligned, blue, bold, in the label column.
QLabel* fieldLabel(QWidget* parent, const char* name, const QString& text) {
    using widgets::FieldLabel;
    QLabel* label = FieldLabel::make(parent, QString::fromLatin1(name), text,
                                     FieldLabel::Weight::Bold, FieldLabel::Border::None);
    label->setMinimumWidth(LabelWidth);  // and wider where a larger font needs it
    return label;
}

widgets::BoundTextBox* textBox(QWidget* parent, const char* name, DataControl* records,
                               const QString& field, int maxLength) {
    auto* box = new widgets::BoundTextBox(QString::fromLatin1(name), parent);
    // The length limit is given to the binding together with the field, so each caller states both
    // in one place.
    box->bindTo(records, field, maxLength);
    return box;
}

widgets::BoundMemo* memoBox(QWidget* parent, const char* name, DataControl* records,
                            const QString& field) {
    auto* box = new widgets::BoundMemo(QString::fromLatin1(name), parent);
    box->bindTo(records, field, 0);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setMinimumHeight(MemoHeight);
    box->setMaximumHeight(MemoMaximumHeight);
    return box;
}

widgets::LookupCombo* combo(QWidget* parent, const char* name, DataControl* records,
                            const QString& field, DataControl* list) {
    auto* box = new widgets::LookupCombo(QString::fromLatin1(name), parent);
    box->bindTo(records, field);
    // One field name serves twice: "group" is the column of the item records that the combo is
    // bound to and also the column of grouptable that fills its list. A lookup table therefore
    // needs a column of the same name as the item field.
    box->setListSource(list, field);
    box->setTypingAllowed(true);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* pushButton = new QPushButton(QString::fromLatin1(caption), parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    // Without this, Enter in a field of a dialog could press a button.
    pushButton->setAutoDefault(false);
    pushButton->setFixedWidth(ButtonWidth);
    return pushButton;
}

// One line of the fields: the label, captioning the field beside it.
struct FieldLine {
    // The object name for the label, not its text; the text is the caption.
    const char* labelName;
    const char* caption;
    QWidget* field;
};

}  // namespace

ItemControls ItemLayout::build(widgets::Form* form) {
    ItemControls c;
    using M = DataControl::Mode;
    const auto make = [form](const char* name, M mode, const char* source,
                             widgets::DataControls::Navigator navigator) {
        return widgets::DataControls::make(form, QString::fromLatin1(name), mode,
                                           QString::fromLatin1(source), navigator);
    };
    using Navigator = widgets::DataControls::Navigator;
    // The one control in Table mode, and the one on which ItemForm calls setIndex and seek. The
    // four lists only feed the combos and have their navigators hidden.
    c.itemRecords = make(Names::ItemRecords, M::Table, "itemtable", Navigator::Shown);
    c.groupList = make(Names::GroupList, M::Query, "grouptable", Navigator::Hidden);
    c.locationList = make(Names::LocationList, M::Query, "locationtable", Navigator::Hidden);
    c.departmentList = make(Names::DepartmentList, M::Query, "departmenttable", Navigator::Hidden);
    c.statusList = make(Names::StatusList, M::Query, "statustable", Navigator::Hidden);

    auto* outer = new QVBoxLayout(form);
    // No margin here, so the menu bar and the banner reach the window's edges; the body and the
    // button row set their own of 24.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);

    c.helpAction = widgets::HelpMenuBar(form, outer).help();

    c.banner = widgets::Banner::make(form, QString::fromLatin1(Names::Banner),
                                     QStringLiteral("Item Maintenance"),
                                     {widgets::Banner::Face::Plain, 20, 48});
    outer->addWidget(c.banner);

    DataControl* records = c.itemRecords;
    // Qt's default tab order follows the order of creation, so moving these lines also changes how
    // the keyboard walks through the fields.
    c.itemBox = textBox(form, Names::ItemBox, records, "item", 30);
    c.descriptionBox = textBox(form, Names::DescriptionBox, records, "description", 50);
    c.groupCombo = combo(form, Names::GroupCombo, records, "group", c.groupList);
    c.locationCombo = combo(form, Names::LocationCombo, records, "location", c.locationList);
    c.departmentCombo =
        combo(form, Names::DepartmentCombo, records, "department", c.departmentList);
    c.purchaseDatePicker =
        new widgets::DatePicker(QString::fromLatin1(Names::PurchaseDatePicker), form);
    c.purchaseDatePicker->bindTo(records, "datepurchased");
    c.serialNumberBox = textBox(form, Names::SerialNumberBox, records, "serialno", 30);
    c.statusCombo = combo(form, Names::StatusCombo, records, "status", c.statusList);
    c.supplierBox = memoBox(form, Names::SupplierBox, records, "supplier");
    c.firstUserFieldBox = textBox(form, Names::FirstUserFieldBox, records, "user1", 25);
    c.secondUserFieldBox = textBox(form, Names::SecondUserFieldBox, records, "user2", 25);
    c.memoBox = memoBox(form, Names::MemoBox, records, "memo");

    // The order here is the order on screen, from Item in row 0 to Memo in row 11. It differs from
    // the numbering in the object names, where Department's label is 6 and Serial No's is 5.
    const FieldLine lines[] = {
        {Names::ItemLabel, "Item:", c.itemBox},
        {Names::DescriptionLabel, "Description:", c.descriptionBox},
        {Names::GroupLabel, "Group:", c.groupCombo},
        {Names::LocationLabel, "Site /Location:", c.locationCombo},
        {Names::DepartmentLabel, "Department:", c.departmentCombo},
        {Names::PurchaseDateLabel, "Date Purchased:", c.purchaseDatePicker},
        {Names::SerialNumberLabel, "Serial No:", c.serialNumberBox},
        {Names::StatusLabel, "Status:", c.statusCombo},
        {Names::SupplierLabel, "Supplier:", c.supplierBox},
        {Names::FirstUserFieldLabel, "User1:", c.firstUserFieldBox},
        {Names::SecondUserFieldLabel, "User2:", c.secondUserFieldBox},
        {Names::MemoLabel, "Memo:", c.memoBox},
    };
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    int row = 0;
    for (const FieldLine& line : lines) {
        // The tall fields are recognised by their pointers. Their labels align to the top, beside
        // the first line of text, rather than to the middle of the box.
        const bool multiLine = line.field == c.supplierBox || line.field == c.memoBox;
        // The label names its field to assistive technology; no caption has an access key.
        QLabel* label = fieldLabel(form, line.labelName, QString::fromLatin1(line.caption));
        label->setBuddy(line.field);
        fields->addWidget(label, row, 0,
                          multiLine ? Qt::AlignTop | Qt::AlignRight : Qt::AlignRight);
        const bool narrow = line.field == c.purchaseDatePicker ||
                            line.field == c.firstUserFieldBox || line.field == c.secondUserFieldBox;
        // An empty alignment lets a field fill its cell. The narrow ones have a fixed width and
        // are held to the left, in line with the others.
        fields->addWidget(line.field, row, 1, narrow ? Qt::AlignLeft : Qt::Alignment());
        // Only the supplier and memo rows take a share of extra height; the single-line rows keep
        // theirs.
        if (multiLine) fields->setRowStretch(row, 1);
        ++row;
    }
    // The navigator below the fields, in line with them.
    c.navigator = new widgets::RecordNavigator(records, form);
    c.navigator->setCaption(QString(29, QLatin1Char(' ')) + QStringLiteral("Navigator"));
    // After the loop row is 12, the first free row under the twelve fields.
    fields->addWidget(c.navigator, row, 1);
    // Short entries get short boxes.
    c.purchaseDatePicker->setFixedWidth(150);
    c.firstUserFieldBox->setFixedWidth(240);
    c.secondUserFieldBox->setFixedWidth(240);

    // A widget is wrapped around the grid so that the width limits apply to labels, fields and
    // navigator as one column.
    auto* fieldsBox = new QWidget(form);
    fieldsBox->setMinimumWidth(FieldsMinimumWidth);
    fieldsBox->setMaximumWidth(FieldsMaximumWidth);
    fields->setContentsMargins(0, 0, 0, 0);
    // Setting the layout makes fieldsBox the parent of the widgets in the grid. The pointers in c
    // stay valid, but these widgets are no longer direct children of the form.
    fieldsBox->setLayout(fields);

    // The Index frame with its six options; none is chosen when the form opens.
    c.indexFrame = new QGroupBox(QStringLiteral("Index"), form);
    c.indexFrame->setObjectName(QString::fromLatin1(Names::IndexFrame));
    auto* frameLayout = new QVBoxLayout(c.indexFrame);
    // The position links three lists: "Dept" at 3 is named Option4 here and selects
    // departmentindex through OptionIndexNames in ItemForm.cpp. A new option or a new order has to
    // be made in all three. The assertion compares the counts of captions and object names.
    const char* captions[] = {"Item", "group", "site", "Dept", "User1", "User2"};
    static_assert(std::size(captions) == std::size(Names::IndexOptions));
    for (std::size_t i = 0; i < std::size(captions); ++i) {
        // The options share the frame as their parent, which makes radio buttons exclude one
        // another: choosing one clears the last.
        auto* option = new widgets::OptionButton(QString::fromLatin1(captions[i]), c.indexFrame);
        option->setObjectName(QString::fromLatin1(Names::IndexOptions[i]));
        frameLayout->addWidget(option);
        c.indexOptions << option;
    }
    c.indexFrame->setFixedWidth(140);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(24, 4, 24, 0);
    body->setSpacing(32);
    // Spare width is shared 3 to 1 between the fields and the stretch at the end, until the fields
    // reach their maximum. The Index frame keeps its fixed width.
    body->addWidget(fieldsBox, 3);
    body->addWidget(c.indexFrame, 0, Qt::AlignTop);
    body->addStretch(1);
    outer->addLayout(body);

    // The buttons under the navigator.
    c.addButton = button(form, Names::AddButton, "&Add");
    c.deleteButton = button(form, Names::DeleteButton, "&Delete");
    c.editButton = button(form, Names::EditButton, "&Edit");
    c.findButton = button(form, Names::FindButton, "&Find");
    c.updateButton = button(form, Names::UpdateButton, "&Update");
    c.closeButton = button(form, Names::CloseButton, "&Close");
    c.changesButton = button(form, Names::ChangesButton, "");
    // The caption is set again as Unicode because button() reads its text as Latin-1, which has no
    // ellipsis character.
    c.changesButton->setText(QStringLiteral("C&hanges\u2026"));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 0, 24, 0);
    buttons->setSpacing(6);
    for (QPushButton* pushButton : {c.addButton, c.deleteButton, c.editButton, c.findButton,
                                    c.updateButton, c.closeButton, c.changesButton})
        buttons->addWidget(pushButton);
    // This stretch pushes the scan box and the label button to the right end of the row.
    buttons->addStretch(1);
    ItemScanFind::add(form, buttons, c.itemRecords, c.findButton);
    ItemLabelButton::add(form, buttons, c.itemRecords, c.findButton);
    outer->addLayout(buttons);
    outer->addStretch(1);
    return c;
}

}  // namespace ostrel::items
