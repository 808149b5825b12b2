/*
 * Keeps the list of standards chosen for the action being done and offers the windows that work
 * with it. start empties the list, chooseClicked replaces it, mayStore checks it against the typed
 * date and may add reasons to it, and stored empties it again once the action is written. The
 * label on the Update tab is rebuilt from the list by showUses. The windows themselves come
 * through TraceabilityHooks, while checks and lookups use a connection opened on first need.
 */
#include "actions/ActionTraceability.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "actions/ActionControls.h"
#include "actions/ActionObjectNames.h"
#include "store/base/Clock.h"
#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "store/traceability/Standards.h"
#include "store/traceability/StandardsUsed.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/grid/DataGrid.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FailureMessage.h"
#include "widgets/seams/Handlers.h"
#include "widgets/seams/TraceabilityHooks.h"

namespace ostrel::actions {

namespace {
using N = ActionObjectNames;
using widgets::Dialogs;
using widgets::TraceabilityHooks;

// Gives the chooser a valid day even when the date box is empty or unreadable, by falling back to
// today. mayStore parses the date itself, so this fallback never decides what may be stored.
QDate dayOf(const QString& text) {
    const QDate day = store::ShortDate::parse(text);
    return day.isValid() ? day : store::Clock::today();
}
}  // namespace

std::unique_ptr<ActionTraceability> ActionTraceability::make(ActionControls& controls,
                                                             QWidget* form) {
    // The hooks are tested only here. The other methods use current() without a check, so the
    // hooks must stay installed while the object lives.
    if (!TraceabilityHooks::current()) return nullptr;
    return std::make_unique<ActionTraceability>(controls, form);
}

// The object is a child of the form and is also held by the unique_ptr that make returns, so that
// pointer must go before the form deletes its children. A member of the form does, since members
// are destroyed before the QObject base. The controls are kept by reference and must outlive this
// object.
ActionTraceability::ActionTraceability(ActionControls& controls, QWidget* form)
    : QObject(form), c_(controls), form_(form) {
    QWidget* page = c_.doActionButton->parentWidget();
    chooseButton_ = new QPushButton(QStringLiteral("Standa&rds Used..."), page);
    chooseButton_->setObjectName(N::StandardsUsedButton);
    chooseButton_->setGeometry(125, 184, 160, 30);
    usesText_ = new QLabel(page);
    usesText_->setObjectName(N::StandardsUsedText);
    usesText_->setGeometry(295, 184, 695, 30);  // clear of the Do Action button
    usesText_->setWordWrap(true);
    chooseButton_->setAccessibleDescription(QStringLiteral("The standards used on this action"));
    widgets::Handlers::onClick(chooseButton_, this, [this] { chooseClicked(); });
    chooseButton_->setEnabled(false);  // open while an action is being done
    showUses();
}

ActionTraceability::~ActionTraceability() = default;

// Opened at the first check or lookup and then kept, so a window that never uses standards or
// attachments opens no connection here.
store::Connection& ActionTraceability::db() {
    if (!db_)
        db_ = std::make_unique<store::Connection>(
            store::RegisterOpener::open(c_.scheduledActions->databaseName()));
    return *db_;
}

// May be called after any page is built: it does nothing until the history list exists, and
// nothing again once the button is there.
void ActionTraceability::pageBuilt() {
    if (historyAttachmentsButton_ || !c_.historyList) return;
    QWidget* page = c_.historyList->parentWidget();
    historyAttachmentsButton_ = new QPushButton(QStringLiteral("A&ttachments..."), page);
    historyAttachmentsButton_->setObjectName(N::HistoryAttachmentsButton);
    historyAttachmentsButton_->setGeometry(330, 368, 150, 30);
    historyAttachmentsButton_->setAccessibleDescription(
        QStringLiteral("The files kept with the history row shown"));
    // A child added to a parent that is already visible stays hidden until it is shown.
    historyAttachmentsButton_->show();
    widgets::Handlers::onClick(historyAttachmentsButton_, this,
                               [this] { historyAttachmentsClicked(); });
}

void ActionTraceability::start() {
    uses_.clear();
    chooseButton_->setEnabled(true);
    showUses();
}

void ActionTraceability::chooseClicked() {
    const auto chosen = TraceabilityHooks::current()->chooseStandards(
        form_, c_.scheduledActions->databaseName(), c_.itemRef->text(),
        dayOf(c_.actualDate->text()), uses_);
    // Without a result the earlier choice stays. A result that holds an empty list replaces it,
    // which clears the choice.
    if (!chosen) return;
    uses_ = *chosen;
    showUses();
}

// Run this before uses() is handed on for storing, because the reasons typed here are written into
// that same list.
bool ActionTraceability::mayStore(const QString& actualDate) {
    if (uses_.empty()) return true;
    const QDate day = store::ShortDate::parse(actualDate);
    if (!day.isValid()) return true;  // the date's own check says what is wrong
    try {
        // Each pass handles one refused use and then checks the whole list again, until refusal
        // returns a negative index. If it names use 0 and then use 2, the user is asked twice and
        // both reasons are filled in.
        for (auto refused = store::StandardsUsed::refusal(db(), day, uses_); refused.use >= 0;
             refused = store::StandardsUsed::refusal(db(), day, uses_)) {
            // Some refusals can't be lifted by a reason; these are told and end the attempt.
            if (!refused.reasonHelps) {
                Dialogs::inform(refused.text);
                return false;
            }
            const QString reason =
                Dialogs::current().input(refused.text, Dialogs::applicationTitle(), QString());
            // Cancelling and typing only blanks count the same: nothing may be stored. Reasons
            // given in earlier passes stay in the list for the next try.
            if (reason.trimmed().isEmpty()) return false;
            uses_[std::size_t(refused.use)].reason = reason.trimmed();
        }
    } catch (const std::exception& e) {
        widgets::FailureMessage::show(e, QStringLiteral("The standards used can't be checked."));
        return false;
    }
    showUses();
    return true;
}

// Emptying the list keeps these standards from being carried into the next action. A reviewId of 0
// means that no review was opened.
void ActionTraceability::stored(qint64 reviewId) {
    uses_.clear();
    chooseButton_->setEnabled(false);
    showUses();
    if (reviewId != 0)
        TraceabilityHooks::current()->showReview(form_, c_.scheduledActions->databaseName(),
                                                 reviewId);
}

void ActionTraceability::historyAttachmentsClicked() {
    // An exception from any step, be it the bookmark, the item lookup or the window itself, ends
    // in the same message.
    try {
        const qint64 historyId = c_.itemHistory->bookmark();
        const QString item = c_.itemRef->text();
        const qint64 itemId = store::Standards::itemId(db(), item);
        TraceabilityHooks::current()->showAttachments(
            form_, c_.scheduledActions->databaseName(), itemId, historyId,
            QString("Attachments of the history row of %1").arg(item));
    } catch (const std::exception&) {
        Dialogs::inform(QStringLiteral("No Records"));
    }
}

void ActionTraceability::showUses() {
    QStringList names;
    // A use A without a reason and a use B with one read "Standards used: A, B (reason given)".
    for (const store::StandardUse& use : uses_)
        names << (use.reason.isEmpty() ? use.item : use.item + QStringLiteral(" (reason given)"));
    usesText_->setText(names.isEmpty() ? QStringLiteral("No standards chosen")
                                       : QStringLiteral("Standards used: ") + names.join(", "));
}

}  // namespace ostrel::actions
