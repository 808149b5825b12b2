/*
 * Shows one impact review with the calibrations it lists, and records evaluations until the review
 * is closed. The dialog works on its own connection, and refill loads everything from the
 * register: the caption, the rows and the closing fields. Selecting a row brings its evaluation
 * into the line below the list through rowChanged. Both handlers follow one pattern: write to the
 * store, show a failure and stop, or else refill and emit reviewChanged so that other windows can
 * follow.
 */
#include "traceability/ImpactReviewDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "store/base/Clock.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/traceability/ImpactReview.h"
#include "traceability/AttachmentFiles.h"
#include "traceability/NamedControls.h"
#include "traceability/TraceabilityObjectNames.h"
#include "traceability/TraceabilityText.h"
#include "widgets/form/ReadOnlyLock.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::traceability {

namespace {
using Names = ReviewNames;
using store::ImpactReview;
// The order must match both the headers given in the constructor and the texts given to each row
// in refill. EvaluationColumn has to stay last, as refill uses it as the end of its loop over the
// other columns.
enum Column {
    ItemColumn,
    DateColumn,
    ActionColumn,
    ResultColumn,
    LevelColumn,
    ChainColumn,
    EvaluationColumn
};

}  // namespace

ImpactReviewDialog::ImpactReviewDialog(const QString& registerPath, qint64 reviewId,
                                       QWidget* parent)
    : QDialog(parent),
      db_(std::make_unique<store::Connection>(store::RegisterOpener::open(registerPath))),
      reviewId_(reviewId) {
    setObjectName(Names::Dialog);
    setWindowTitle(QStringLiteral("Impact Review"));
    // Closing deletes the dialog, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel(this);
    caption_->setObjectName(Names::Caption);
    caption_->setWordWrap(true);
    layout->addWidget(caption_);

    affected_ = NamedControls::list(
        this, Names::Affected,
        {"Item", "Date", "Action", "Result", "Found as", "Through", "Evaluation"},
        QStringLiteral("Calibrations that may be affected"));
    layout->addWidget(affected_, 1);

    auto* rowLine = new QHBoxLayout;
    rowEvaluation_ = new QLineEdit(this);
    rowEvaluation_->setObjectName(Names::RowEvaluation);
    rowEvaluation_->setMaxLength(255);
    rowLine->addWidget(NamedControls::label(
        this, Names::RowEvaluationLabel, QStringLiteral("Evaluation of the calibration &selected:"),
        rowEvaluation_));
    rowLine->addWidget(rowEvaluation_, 1);
    recordRow_ = new QPushButton(QStringLiteral("&Record"), this);
    recordRow_->setObjectName(Names::RecordRowEvaluation);
    rowLine->addWidget(recordRow_);
    layout->addLayout(rowLine);

    auto* closing = new QGridLayout;
    evaluation_ = new QPlainTextEdit(this);
    evaluation_->setObjectName(Names::Evaluation);
    evaluation_->setFixedHeight(70);
    // Tab moves on to the next field instead of being typed into the text, so the dialog can be
    // worked through by keyboard.
    evaluation_->setTabChangesFocus(true);
    decision_ = new QLineEdit(this);
    decision_->setObjectName(Names::Decision);
    decision_->setMaxLength(255);
    closing->addWidget(
        NamedControls::label(this, Names::EvaluationLabel,
                             QStringLiteral("&Evaluation of the review:"), evaluation_),
        0, 0, Qt::AlignTop);
    closing->addWidget(evaluation_, 0, 1);
    closing->addWidget(
        NamedControls::label(this, Names::DecisionLabel, QStringLiteral("&Decision:"), decision_),
        1, 0);
    closing->addWidget(decision_, 1, 1);
    layout->addLayout(closing);

    auto* buttons = new QHBoxLayout;
    closeReview_ = new QPushButton(QStringLiteral("Close the Re&view"), this);
    closeReview_->setObjectName(Names::CloseReview);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(Names::Close);
    buttons->addStretch(1);
    buttons->addWidget(closeReview_);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Connected before the first refill. The slot uses rowEvaluation_ and recordRow_, so both must
    // have been made by then.
    connect(affected_, &QTreeWidget::currentItemChanged, this, &ImpactReviewDialog::rowChanged);
    widgets::Handlers::onClick(recordRow_, this, [this] { recordRowClicked(); });
    widgets::Handlers::onClick(closeReview_, this, [this] { closeReviewClicked(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    refill();
    resize(1000, 520);
    widgets::ReadOnlyLock::follow(this, *db_);
}

// Here and not in the header because deleting the Connection needs its full definition.
ImpactReviewDialog::~ImpactReviewDialog() = default;

// Rebuilds the whole window from the stored review, so what is shown after a change is what the
// register holds.
void ImpactReviewDialog::refill() {
    const ImpactReview::Review r = ImpactReview::review(*db_, reviewId_);
    // An empty since means that there is no earlier passing calibration to count from, and the
    // sentence then ends with the first record.
    QString text = QString(
                       "The calibration of %1 on %2 was found out of tolerance. Listed: %3 "
                       "calibration(s) that may be affected, %4")
                       .arg(r.item, TraceabilityText::date(r.failedOn))
                       .arg(r.affected)
                       .arg(r.since.isEmpty() ? QStringLiteral("from its first record.")
                                              : QString("since its last passing calibration on %1.")
                                                    .arg(TraceabilityText::date(r.since)));
    text += r.status == QLatin1String("closed")
                ? QString(" Closed on %1 by %2.").arg(TraceabilityText::date(r.closed), r.closedBy)
                : QString(" Open since %1.").arg(TraceabilityText::date(r.opened));
    caption_->setText(text);
    // The position has to be taken before clear deletes the items. After recording on the fourth
    // row, index 3 is selected again; if only three rows came back, min gives 2. With no current
    // row it starts at 0.
    const int current =
        affected_->currentItem() ? affected_->indexOfTopLevelItem(affected_->currentItem()) : 0;
    affected_->clear();
    for (const ImpactReview::Listed& l : ImpactReview::listed(*db_, reviewId_)) {
        auto* row = new QTreeWidgetItem(
            affected_, {l.row.item, TraceabilityText::date(l.row.date), l.row.action, l.row.result,
                        TraceabilityText::depth(l.row.depth), l.row.chain, l.evaluation});
        // The history id is kept with the row, hidden from view, because recordRowClicked needs it
        // to tell the store which calibration is meant.
        row->setData(ItemColumn, Qt::UserRole, l.row.historyId);
    }
    for (int c = 0; c < EvaluationColumn; ++c) affected_->resizeColumnToContents(c);
    if (affected_->topLevelItemCount() > 0)
        affected_->setCurrentItem(
            affected_->topLevelItem(std::min(current, affected_->topLevelItemCount() - 1)));
    // Any status other than closed counts as open, the same test that the caption uses.
    const bool open = r.status != QLatin1String("closed");
    evaluation_->setPlainText(r.evaluation);
    decision_->setText(r.decision);
    // The type is spelled out because the three pointers have different classes, and a plain
    // braced list would not compile.
    for (QWidget* w : std::initializer_list<QWidget*>{evaluation_, decision_, closeReview_})
        w->setEnabled(open);
    // With an empty list no row is made current, so this direct call is what clears and disables
    // the row's evaluation line.
    rowChanged();
}

// Runs on each change of the current row and at the end of refill. The line is filled from the
// list's own text and not from the store, so text typed but not recorded is replaced when another
// row is selected.
void ImpactReviewDialog::rowChanged() {
    const QTreeWidgetItem* row = affected_->currentItem();
    rowEvaluation_->setEnabled(row != nullptr);
    recordRow_->setEnabled(row != nullptr);
    rowEvaluation_->setText(row ? row->text(EvaluationColumn) : QString());
}

void ImpactReviewDialog::recordRowClicked() {
    const QTreeWidgetItem* row = affected_->currentItem();
    if (!row) return;
    try {
        // The evaluation belongs to the pair of review and history row, not to the calibration
        // alone.
        ImpactReview::evaluate(*db_, reviewId_, row->data(ItemColumn, Qt::UserRole).toLongLong(),
                               rowEvaluation_->text());
    } catch (const std::exception& e) {
        widgets::Dialogs::inform(TraceabilityText::failure(e));
        // Leaving before refill keeps the typed text in the line, so the user can correct it and
        // try again.
        return;
    }
    refill();
    emit reviewChanged();
}

void ImpactReviewDialog::closeReviewClicked() {
    try {
        // The review is closed under the user's name and with the day from Clock. If the store
        // throws, the fields keep what was entered and the review is not reported as changed.
        ImpactReview::close(*db_, reviewId_, evaluation_->toPlainText(), decision_->text(),
                            AttachmentFiles::userName(), store::Clock::today());
    } catch (const std::exception& e) {
        widgets::Dialogs::inform(TraceabilityText::failure(e));
        return;
    }
    // Reading the review again turns the caption to closed and disables the closing fields and
    // their button.
    refill();
    emit reviewChanged();
    widgets::Dialogs::inform(QStringLiteral("The impact review is closed."));
}

}  // namespace ostrel::traceability
