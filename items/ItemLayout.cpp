#include "items/ItemLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "store/records/DataControl.h"
#include "widgets/form/Banner.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/DataControls.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/FieldLabel.h"
#include "widgets/form/Form.h"
#include "widgets/form/HelpMenuBar.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/bound/RecordNavigator.h"

namespace ostrel::items {

namespace {

using store::DataControl;

constexpr int FieldsMinimumWidth = 560;  // the label and field column
constexpr int FieldsMaximumWidth = 900;
constexpr int LabelWidth = 130;
constexpr int MemoHeight = 64;
constexpr int MemoMaximumHeight = 150;
constexpr int ButtonWidth = 92;

// A field label: right-aligned, blue, bold, in the label column.
QLabel* fieldLabel(QWidget* parent, int number, const QString& text) {
    using widgets::FieldLabel;
    QLabel* label = FieldLabel::make(parent, QStringLiteral("lblLabels(%1)").arg(number), text,
                                     FieldLabel::Weight::Bold, FieldLabel::Border::None);
    label->setFixedWidth(LabelWidth);
    return label;
}

widgets::BoundTextBox* textBox(QWidget* parent, int number, DataControl* data, const QString& field,
                               int maxLength) {
    auto* box = new widgets::BoundTextBox(QStringLiteral("txtFields(%1)").arg(number), parent);
    box->bindTo(data, field, maxLength);
    return box;
}

widgets::BoundMemo* memoBox(QWidget* parent, int number, DataControl* data, const QString& field) {
    auto* box = new widgets::BoundMemo(QStringLiteral("txtFields(%1)").arg(number), parent);
    box->bindTo(data, field, 0);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setMinimumHeight(MemoHeight);
    box->setMaximumHeight(MemoMaximumHeight);
    return box;
}

widgets::LookupCombo* combo(QWidget* parent, const QString& name, DataControl* data,
                            const QString& field, DataControl* list) {
    auto* c = new widgets::LookupCombo(name, parent);
    c->bindTo(data, field);
    c->setListSource(list, field);
    c->setTypingAllowed(true);
    return c;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFixedWidth(ButtonWidth);
    return b;
}

struct Row {
    int label;  // the number of the label: the field's place in itemtable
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
    c.datPrimaryRS = make("datPrimaryRS", M::Table, "itemtable", Navigator::Shown);
    c.Data1 = make("Data1", M::Query, "grouptable", Navigator::Hidden);
    c.Data2 = make("Data2", M::Query, "locationtable", Navigator::Hidden);
    c.Data3 = make("Data3", M::Query, "departmenttable", Navigator::Hidden);
    c.Data4 = make("Data4", M::Query, "statustable", Navigator::Hidden);

    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);

    c.helpc = widgets::HelpMenuBar(form, outer).help();

    c.Label1 =
        widgets::Banner::make(form, QStringLiteral("Label1"), QStringLiteral("Item Maintenance"),
                              {widgets::Banner::Face::Plain, 20, 48});
    outer->addWidget(c.Label1);

    DataControl* d = c.datPrimaryRS;
    c.item = textBox(form, 0, d, "item", 30);
    c.description = textBox(form, 1, d, "description", 50);
    c.DBCombo1 = combo(form, "DBCombo1", d, "group", c.Data1);
    c.DBCombo2 = combo(form, "DBCombo2", d, "location", c.Data2);
    c.DBCombo3 = combo(form, "DBCombo3", d, "department", c.Data3);
    c.SSDate = new widgets::DatePicker(QStringLiteral("SSDate"), form);
    c.SSDate->bindTo(d, "datepurchased");
    c.serialno = textBox(form, 5, d, "serialno", 30);
    c.DBCombo4 = combo(form, "DBCombo4", d, "status", c.Data4);
    c.supplier = memoBox(form, 8, d, "supplier");
    c.user1 = textBox(form, 9, d, "user1", 25);
    c.user2 = textBox(form, 10, d, "user2", 25);
    c.memo = memoBox(form, 11, d, "memo");

    const Row rows[] = {
        {0, "Item:", c.item},           {1, "Description:", c.description},
        {2, "Group:", c.DBCombo1},      {3, "Site /Location:", c.DBCombo2},
        {6, "Department:", c.DBCombo3}, {4, "Date Purchased:", c.SSDate},
        {5, "Serial No:", c.serialno},  {7, "Status:", c.DBCombo4},
        {8, "Supplier:", c.supplier},   {9, "User1:", c.user1},
        {10, "User2:", c.user2},        {11, "Memo:", c.memo},
    };
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    int line = 0;
    for (const Row& row : rows) {
        const bool multiLine = row.field == c.supplier || row.field == c.memo;
        fields->addWidget(fieldLabel(form, row.label, QString::fromLatin1(row.caption)), line, 0,
                          multiLine ? Qt::AlignTop | Qt::AlignRight : Qt::AlignRight);
        const bool narrow = row.field == c.SSDate || row.field == c.user1 || row.field == c.user2;
        fields->addWidget(row.field, line, 1, narrow ? Qt::AlignLeft : Qt::Alignment());
        if (multiLine) fields->setRowStretch(line, 1);
        ++line;
    }
    // The navigator below the fields, in line with them.
    c.navigator = new widgets::RecordNavigator(d, form);
    c.navigator->setCaption(QString(29, QLatin1Char(' ')) + QStringLiteral("Navigator"));
    fields->addWidget(c.navigator, line, 1);
    // Short entries get short boxes.
    c.SSDate->setFixedWidth(150);
    c.user1->setFixedWidth(240);
    c.user2->setFixedWidth(240);

    auto* fieldsBox = new QWidget(form);
    fieldsBox->setMinimumWidth(FieldsMinimumWidth);
    fieldsBox->setMaximumWidth(FieldsMaximumWidth);
    fields->setContentsMargins(0, 0, 0, 0);
    fieldsBox->setLayout(fields);

    // The Index frame with its six options; none is chosen when the form opens.
    c.Frame1 = new QGroupBox(QStringLiteral("Index"), form);
    c.Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(c.Frame1);
    const char* captions[] = {"Item", "group", "site", "Dept", "User1", "User2"};
    for (int i = 0; i < 6; ++i) {
        auto* option = new widgets::OptionButton(QString::fromLatin1(captions[i]), c.Frame1);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        frameLayout->addWidget(option);
        c.options << option;
    }
    c.Frame1->setFixedWidth(140);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(24, 4, 24, 0);
    body->setSpacing(32);
    body->addWidget(fieldsBox, 3);
    body->addWidget(c.Frame1, 0, Qt::AlignTop);
    body->addStretch(1);
    outer->addLayout(body);

    // The buttons under the navigator.
    c.cmdAdd = button(form, "cmdAdd", "&Add");
    c.cmdDelete = button(form, "cmdDelete", "&Delete");
    c.editc = button(form, "editc", "&Edit");
    c.findc = button(form, "findc", "&Find");
    c.cmdUpdate = button(form, "cmdUpdate", "&Update");
    c.cmdClose = button(form, "cmdClose", "&Close");
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 0, 24, 0);
    buttons->setSpacing(6);
    for (QPushButton* b : {c.cmdAdd, c.cmdDelete, c.editc, c.findc, c.cmdUpdate, c.cmdClose})
        buttons->addWidget(b);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    outer->addStretch(1);
    return c;
}

}  // namespace ostrel::items
