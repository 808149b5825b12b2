/*
 * Puts the kind of standard and the attachments button on the item form and keeps both in step
 * with the current record. Each action starts from storedItem, whose 0 means there is no stored
 * row to work on. A picked kind goes through kindChosen to the store and is read back by showItem,
 * so the box follows the database and not the click.
 */
#include "items/ItemTraceability.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "items/ItemControls.h"
#include "items/ItemObjectNames.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "store/traceability/StandardKind.h"
#include "store/traceability/Standards.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/ChoiceBox.h"
#include "widgets/form/ReadOnlyLock.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FailureMessage.h"
#include "widgets/seams/Handlers.h"
#include "widgets/seams/TraceabilityHooks.h"

namespace ostrel::items {

namespace {
using Names = ItemObjectNames;
using widgets::TraceabilityHooks;

// The box layout that holds the widget, searched from the form's own layout down.
QBoxLayout* layoutHolding(QLayout* layout, QWidget* widget) {
    // Layout items that hold a widget or a spacer have no layout of their own, so the recursion
    // arrives here with null for them.
    if (!layout) return nullptr;
    // indexOf sees direct children only, hence the recursion below. A holder that is not a box
    // layout, such as a grid, gives nullptr.
    if (layout->indexOf(widget) >= 0) return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = layoutHolding(layout->itemAt(i)->layout(), widget)) return found;
    return nullptr;
}
}  // namespace

std::unique_ptr<ItemTraceability> ItemTraceability::make(ItemControls& controls, QWidget* form) {
    if (!TraceabilityHooks::current()) return nullptr;
    return std::make_unique<ItemTraceability>(controls, form);
}

ItemTraceability::ItemTraceability(ItemControls& controls, QWidget* form)
    : QObject(form), c_(controls), form_(form) {
    frame_ = new QGroupBox(QStringLiteral("Standard"), form);
    frame_->setObjectName(Names::StandardFrame);
    auto* column = new QVBoxLayout(frame_);
    auto* label = new QLabel(QStringLiteral("&Kind:"), frame_);
    kind_ = new widgets::ChoiceBox(frame_);  // read out by its label, as every field is
    kind_->setObjectName(Names::StandardKind);
    widgets::ReadOnlyLock::markWrites(kind_);  // a choice is stored as it is made
    kind_->addItem(QStringLiteral("Not a standard"));
    // Each entry carries the stored kind as its data: showItem searches by it and kindChosen
    // writes it.
    for (const QString& k : store::StandardKind::stored())
        kind_->addItem(store::StandardKind::shown(k), k);
    label->setBuddy(kind_);
    attachments_ = new QPushButton(QStringLiteral("A&ttachments..."), frame_);
    attachments_->setObjectName(Names::AttachmentsButton);
    attachments_->setAccessibleDescription(QStringLiteral("The files kept with this item"));
    column->addWidget(label);
    column->addWidget(kind_);
    column->addSpacing(8);
    column->addWidget(attachments_);
    frame_->setFixedWidth(190);
    // With the Index frame at position 2 the group goes in at 3, directly after it.
    if (QBoxLayout* body = layoutHolding(form->layout(), c_.indexFrame))
        body->insertWidget(body->indexOf(c_.indexFrame) + 1, frame_, 0, Qt::AlignTop);

    // activated fires for the user's choices only, so the index that showItem sets is not written
    // back.
    connect(kind_, &QComboBox::activated, this,
            [this](int index) { widgets::Handlers::run([this, index] { kindChosen(index); }); });
    widgets::Handlers::onClick(attachments_, this, [this] { attachmentsClicked(); });
}

// Defined here because the header only declares Connection, and unique_ptr needs the full type to
// delete it.
ItemTraceability::~ItemTraceability() = default;

store::Connection& ItemTraceability::db() {
    // If opening throws, db_ stays empty and the next call tries again.
    if (!db_)
        db_ = std::make_unique<store::Connection>(
            store::RegisterOpener::open(c_.itemRecords->databaseName()));
    return *db_;
}

qint64 ItemTraceability::storedItem() const {
    // A record being added has no stored row yet, so this is settled before the bookmark is asked
    // for.
    if (c_.itemRecords->editMode() == store::DataControl::EditMode::AddNew) return 0;
    try {
        return c_.itemRecords->bookmark();
    } catch (const std::exception&) {
        return 0;
    }
}

void ItemTraceability::showItem() {
    const qint64 item = storedItem();
    QString kind;
    if (item != 0) {
        try {
            kind = store::Standards::kindOf(db(), item);
        } catch (const std::exception&) {
        }
    }
    const QSignalBlocker quiet(kind_);
    // findData gives -1 when no entry matches; max turns that into 0, the "Not a standard" entry.
    kind_->setCurrentIndex(std::max(0, kind_->findData(kind)));
    kind_->setEnabled(item != 0);
    attachments_->setEnabled(item != 0);
}

void ItemTraceability::kindChosen(int index) {
    const qint64 item = storedItem();
    if (item == 0) return showItem();
    try {
        store::Standards::mark(db(), item, kind_->itemData(index).toString());
    } catch (const std::exception& e) {
        widgets::FailureMessage::show(e, QStringLiteral("The item could not be marked."));
    }
    // Read back after success and failure alike, so a choice that was not stored does not stay in
    // the box.
    showItem();
}

void ItemTraceability::attachmentsClicked() {
    const qint64 item = storedItem();
    if (item == 0) return;
    // The hooks are used without a check because make returns no object when they are absent.
    TraceabilityHooks::current()->showAttachments(
        form_, c_.itemRecords->databaseName(), item, 0,
        QString("Attachments of %1").arg(c_.itemBox->text()));
}

}  // namespace ostrel::items
