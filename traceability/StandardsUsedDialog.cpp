/*
 * Builds and runs the dialog in which a user ticks the standards used for one calibration and
 * types reasons where they are needed. The rows of the tree are the working state: fill() writes
 * each standard's id, state and earlier reason into them, the reason box edits the current row,
 * and uses() reads the ticked rows back. accept() checks that result against the database and
 * keeps the dialog open when a use is refused. The caller reads uses() after acceptance, while the
 * dialog still exists.
 */
#include "traceability/StandardsUsedDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "store/base/FoldKey.h"
#include "store/base/ShortDate.h"
#include "store/traceability/StandardKind.h"
#include "store/traceability/StandardState.h"
#include "store/traceability/Standards.h"
#include "store/traceability/StandardsUsed.h"
#include "traceability/TraceabilityObjectNames.h"
#include "traceability/TraceabilityText.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::traceability {

namespace {
using Names = StandardsUsedNames;
// The order must match the header labels given in the constructor. ReasonColumn stays last because
// the loop that sizes the columns in fill() stops before it.
enum Column {
    StandardColumn,
    KindColumn,
    LastColumn,
    NextColumn,
    ResultColumn,
    CertColumn,
    StateColumn,
    ReasonColumn
};
// Both roles are stored on StandardColumn, so the id and plain item name travel with the row and
// uses() needs no second query.
constexpr int IdRole = Qt::UserRole;
constexpr int ItemRole = Qt::UserRole + 1;
}  // namespace

StandardsUsedDialog::StandardsUsedDialog(store::Connection& db, const QString& item,
                                         const QDate& day, const store::StandardUses& chosen,
                                         QWidget* parent)
    : QDialog(parent), db_(db), item_(item), day_(day) {
    setObjectName(Names::Dialog);
    setWindowTitle(QStringLiteral("Standards Used"));
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel(
        QString("Tick the standards used to calibrate %1 on %2. A standard that is overdue, "
                "failed its last calibration or had none by then needs a reason.")
            .arg(item, store::ShortDate::format(day)),
        this);
    caption_->setObjectName(Names::Caption);
    caption_->setWordWrap(true);
    layout->addWidget(caption_);

    list_ = new QTreeWidget(this);
    list_->setObjectName(Names::Choice);
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({"Standard", "Kind", "Last calibrated", "Next due", "Last result",
                            "Certificate", "State on the day", "Reason"});
    list_->setAccessibleName(QStringLiteral("Standards"));
    layout->addWidget(list_, 1);

    auto* reasonLabel =
        new QLabel(QStringLiteral("&Reason for using the standard selected:"), this);
    reasonLabel->setObjectName(Names::ReasonLabel);
    reason_ = new QLineEdit(this);
    reason_->setObjectName(Names::Reason);
    reason_->setMaxLength(255);
    reasonLabel->setBuddy(reason_);
    layout->addWidget(reasonLabel);
    layout->addWidget(reason_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(Names::Ok);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(Names::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &StandardsUsedDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &StandardsUsedDialog::reject);
    layout->addWidget(buttons);

    // Rows are filled before the signals are connected, so rowChanged() first runs on a complete
    // list.
    fill(chosen);
    connect(list_, &QTreeWidget::currentItemChanged, this, &StandardsUsedDialog::rowChanged);
    // textEdited fires on typing only, not on setText(), so showing another row's reason in
    // rowChanged() does not count as an edit and ticks nothing.
    connect(reason_, &QLineEdit::textEdited, this, &StandardsUsedDialog::reasonEdited);
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    // With an empty list no currentItemChanged arrives; this call then disables and clears the
    // reason box.
    rowChanged();
    resize(980, 420);
}

StandardsUsedDialog::~StandardsUsedDialog() = default;

void StandardsUsedDialog::fill(const store::StandardUses& chosen) {
    for (const store::Standards::Standard& s : store::Standards::all(db_)) {
        if (store::FoldKey::of(s.item) == store::FoldKey::of(item_)) continue;  // not itself
        const store::StandardState state = store::StandardState::of(db_, s.itemId, day_);
        auto* row = new QTreeWidgetItem(list_);
        row->setData(StandardColumn, IdRole, s.itemId);
        row->setData(StandardColumn, ItemRole, s.item);
        row->setText(StandardColumn, s.item);
        row->setToolTip(StandardColumn, s.description);
        row->setText(KindColumn, store::StandardKind::shown(s.kind));
        row->setText(LastColumn, TraceabilityText::date(state.lastDate));
        row->setText(NextColumn, TraceabilityText::date(state.nextDate));
        row->setText(ResultColumn, state.lastResult);
        row->setText(CertColumn, state.certNo);
        row->setText(StateColumn,
                     state.needsReason() ? state.unfitness() : QStringLiteral("fit for use"));
        if (state.needsReason()) row->setForeground(StateColumn, QColor(160, 0, 0));
        Qt::CheckState ticked = Qt::Unchecked;
        for (const store::StandardUse& use : chosen)
            if (use.standardId == s.itemId) {
                ticked = Qt::Checked;
                row->setText(ReasonColumn, use.reason);
            }
        row->setCheckState(StandardColumn, ticked);
    }
    for (int c = 0; c < ReasonColumn; ++c) list_->resizeColumnToContents(c);
}

void StandardsUsedDialog::rowChanged() {
    QTreeWidgetItem* row = list_->currentItem();
    reason_->setEnabled(row != nullptr);
    reason_->setText(row ? row->text(ReasonColumn) : QString());
}

void StandardsUsedDialog::reasonEdited(const QString& text) {
    if (QTreeWidgetItem* row = list_->currentItem()) {
        row->setText(ReasonColumn, text);
        // Typing a reason implies the standard was used, so the row is ticked; blanks alone do not
        // tick it, and erasing the reason leaves the tick.
        if (!text.trimmed().isEmpty()) row->setCheckState(StandardColumn, Qt::Checked);
    }
}

// Follows row order and skips unticked rows, so a reason left on an unticked row is not returned.
// Reasons are trimmed here: one made of blanks comes out empty.
store::StandardUses StandardsUsedDialog::uses() const {
    store::StandardUses uses;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list_->topLevelItem(i);
        if (row->checkState(StandardColumn) != Qt::Checked) continue;
        uses.push_back({row->data(StandardColumn, IdRole).toLongLong(),
                        row->data(StandardColumn, ItemRole).toString(),
                        row->text(ReasonColumn).trimmed()});
    }
    return uses;
}

void StandardsUsedDialog::accept() {
    const store::StandardUses chosen = uses();
    // refused.use is an index into chosen, negative when nothing is refused. It is no row number,
    // since unticked rows are left out: with rows 0 and 2 ticked, index 1 means row 2, hence the
    // search by id below.
    const auto refused = store::StandardsUsed::refusal(db_, day_, chosen);
    if (refused.use >= 0) {
        widgets::Dialogs::inform(refused.text);
        for (int i = 0; i < list_->topLevelItemCount(); ++i)
            if (list_->topLevelItem(i)->data(StandardColumn, IdRole).toLongLong() ==
                chosen[std::size_t(refused.use)].standardId)
                list_->setCurrentItem(list_->topLevelItem(i));
        // Selecting the row has already put its reason in the box through rowChanged(), so the
        // user can type the missing reason at once.
        reason_->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace ostrel::traceability
