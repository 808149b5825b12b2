/*
 * Turns one form's settings into its window, stacking the menu bar, the label and box grid, the
 * buttons and the navigator in a single outer layout. The boxes are bound to the data control as
 * they are made, while the buttons come back unconnected for the caller to wire. Most of the
 * decisions concern spare height: it goes to the multi-line boxes if there are any, and otherwise
 * to empty space whose place depends on the arrangement.
 */
#include "reference/ReferenceListLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "reference/ReferenceListObjectNames.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/FieldLabel.h"
#include "widgets/bound/RecordNavigator.h"
#include "widgets/form/HelpMenuBar.h"

namespace ostrel::reference {

namespace {

using Settings = ReferenceListSettings;
using Names = ReferenceListObjectNames;

constexpr int kMargin = 8;
constexpr int kNarrowBoxWidth = 70;
constexpr int kLabelMinimumWidth = 100;
constexpr int kUndockedButtonWidth = 84;
constexpr int kUndockedNavigatorWidth = 340;

QLabel* makeLabel(QWidget* parent, const Settings::Box& box) {
    using widgets::FieldLabel;
    return FieldLabel::make(parent, box.labelName, box.caption, FieldLabel::Weight::Bold,
                            FieldLabel::Border::Line);
}

// Makes the widget for the box's kind and binds it to its field. The kinds pair up: two share the
// one-line box and differ in width, two share the memo and differ in the scroll bar.
QWidget* makeBox(QWidget* parent, const Settings::Box& box, store::DataControl* records) {
    switch (box.kind) {
        case Settings::BoxKind::OneLine:
        case Settings::BoxKind::Narrow: {
            auto* line = new widgets::BoundTextBox(box.boxName, parent);
            line->bindTo(records, box.field, box.maxLength);
            if (box.kind == Settings::BoxKind::Narrow) line->setFixedWidth(kNarrowBoxWidth);
            return line;
        }
        case Settings::BoxKind::MultiLine:
        case Settings::BoxKind::MultiLineScroll: {
            auto* memo = new widgets::BoundMemo(box.boxName, parent);
            memo->bindTo(records, box.field, box.maxLength);
            memo->setVerticalScrollBarPolicy(box.kind == Settings::BoxKind::MultiLineScroll
                                                 ? Qt::ScrollBarAlwaysOn
                                                 : Qt::ScrollBarAlwaysOff);
            return memo;
        }
    }
    // Reached only by a value outside the four kinds, since each case returns.
    return nullptr;
}

bool isMultiLine(const Settings::Box& box) {
    return box.kind == Settings::BoxKind::MultiLine ||
           box.kind == Settings::BoxKind::MultiLineScroll;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a QDialog push buttons are auto-default unless told otherwise, and Enter in a text box
    // could then press one.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

ReferenceListLayout::Parts ReferenceListLayout::build(QWidget* form, const Settings& settings,
                                                      store::DataControl* records) {
    Parts parts;
    const bool docked = settings.arrangement == Settings::Arrangement::Docked;

    auto* outer = new QVBoxLayout(form);
    // No outer margins, so that the docked buttons and navigator reach the form's edges; the grid
    // brings its own.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    parts.help = widgets::HelpMenuBar(form, outer).help();

    // The label and box pairs, one under another from the top; the name pair first.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, kLabelMinimumWidth);
    // Set once a multi-line box is found; it decides below who gets the spare height.
    bool growing = false;
    int row = 0;
    for (const auto& box : settings.boxes) {
        QLabel* label = makeLabel(form, box);
        QWidget* field = makeBox(form, box, records);
        // The label names its box to assistive technology; no caption has an access key.
        label->setBuddy(field);
        // The first entry in the settings becomes the name box, which the form focuses after Add,
        // so the order of the boxes matters.
        if (row == 0) parts.nameBox = field;
        const bool multi = isMultiLine(box);
        // Beside a tall box the label stays level with the first line of text instead of filling
        // the row.
        grid->addWidget(label, row, 0, multi ? Qt::AlignTop : Qt::Alignment());
        if (box.kind == Settings::BoxKind::Narrow)
            grid->addWidget(field, row, 1, Qt::AlignLeft);
        else
            grid->addWidget(field, row, 1);
        if (multi) {
            grid->setRowStretch(row, 1);
            growing = true;
        }
        ++row;
    }
    // row is now one past the last pair. With a single one-line box it is 1, and that empty row
    // takes the stretch, which keeps the pair at the top.
    if (!growing) grid->setRowStretch(row, 1);
    // A docked form always stretches the grid, which pushes the buttons to the bottom edge. An
    // undocked one does so only for a growing box; otherwise the 0 keeps the buttons close under
    // the boxes.
    outer->addLayout(grid, growing || docked ? 1 : 0);

    // The buttons, left to right, in their borderless container.
    auto* buttons = new QWidget(form);
    buttons->setObjectName(QString::fromLatin1(Names::ButtonRow));
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(docked ? 0 : 4);
    parts.add = makeButton(buttons, Names::AddButton, "&Add");
    parts.remove = makeButton(buttons, Names::DeleteButton, "&Delete");
    if (settings.hasFind()) parts.find = makeButton(buttons, Names::FindButton, "&Find");
    parts.update = makeButton(buttons, Names::UpdateButton, "&Update");
    parts.close = makeButton(buttons, Names::CloseButton, "&Close");
    parts.changes = makeButton(buttons, Names::ChangesButton, "");
    // makeButton reads its caption as Latin-1, which has no ellipsis character, so this text is
    // set separately.
    parts.changes->setText(QStringLiteral("C&hanges\u2026"));
    // The order of this list is the order on screen. parts.find is null on a form without a find
    // index and is skipped.
    for (QPushButton* button :
         {parts.add, parts.remove, parts.find, parts.update, parts.close, parts.changes}) {
        if (!button) continue;
        // Undocked buttons keep one width: five of them with gaps of 4 take 5 * 84 + 4 * 4 = 436.
        // Docked ones are left free to share the form's width.
        if (!docked) button->setFixedWidth(kUndockedButtonWidth);
        buttonRow->addWidget(button);
    }

    auto* navigator = new widgets::RecordNavigator(records, form);
    parts.navigator = navigator;

    if (docked) {
        // Along the bottom edge, the full width of the form, the navigator lowest.
        outer->addWidget(buttons);
        outer->addWidget(navigator);
    } else {
        // Under the boxes, in line with them, the navigator narrower than the form.
        auto* under = new QVBoxLayout;
        under->setContentsMargins(kMargin, 0, kMargin, kMargin);
        under->setSpacing(4);
        // Keeps the container at the size of its buttons, so it doesn't spread in the layout.
        buttons->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        navigator->setFixedWidth(kUndockedNavigatorWidth);
        under->addWidget(buttons, 0, Qt::AlignLeft);
        under->addWidget(navigator, 0, Qt::AlignLeft);
        outer->addLayout(under);
        // The counterpart of the 0 stretch given to the grid: the spare height collects below the
        // navigator.
        if (!growing) outer->addStretch(1);
    }
    return parts;
}

}  // namespace ostrel::reference
