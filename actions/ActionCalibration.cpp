/*
 * Lets the user define test points for a scheduled action, record readings at them while the
 * action is being done, and look up the readings kept with a history row. The form drives it:
 * enter() with the doing state and then start() load points and rule into pending_, the readings
 * dialog supplies the values, fill() copies them into the record about to be stored, and stored()
 * clears them and renews the history part. pending_ holds bare points until recorded_ is set, so
 * the two must be read together. The history controls stay null until pageBuilt() finds the
 * history list.
 */
#include "actions/ActionCalibration.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

#include "actions/ActionObjectNames.h"
#include "actions/DoneAction.h"
#include "calibration/HistoryResultMarks.h"
#include "calibration/OutOfToleranceMarks.h"
#include "calibration/ReadingsDialog.h"
#include "calibration/TestPointsDialog.h"
#include "store/audit/AuditCorrections.h"
#include "store/audit/AuditSettings.h"
#include "store/calibration/CalibrationReadings.h"
#include "store/calibration/CalibrationResult.h"
#include "store/calibration/CalibrationStore.h"
#include "store/calibration/HistoryResultColumns.h"
#include "store/files/ProgramFolder.h"
#include "store/records/DataControl.h"
#include "store/records/SharedConnection.h"
#include "store/schema/AuditTables.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/grid/DataGrid.h"
#include "widgets/grid/DataGridModel.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::actions {

namespace {

using N = ActionObjectNames;
using store::CalibrationResult;
using store::CalibrationStore;
using store::PointReading;

// The parent owns the button. The object name matters beyond styling: the form's control() finds
// widgets by it.
QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}

QLabel* label(QWidget* parent, const char* name, QRect place) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
}

// The one message of a failed step, as the window's other handlers give it.
template <typename Fn>
bool attempt(Fn&& step) {
    // Catches only what derives from std::exception. The result lets a caller choose: editPoints()
    // and showHistoryReadings() stop on false, while start() goes on without points.
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        widgets::Dialogs::inform(QString::fromUtf8(e.what()));
        return false;
    }
}

// Both texts go in with one arg() call, so a "%2" inside an item's name is kept as text and not
// taken for the second place.
QString caption(const ActionControls& c) {
    return QStringLiteral("%1 - %2").arg(c.itemRef->text(), c.action->text());
}

}  // namespace

// c_ refers to the form's own structure and is no copy; that is how pageBuilt() later sees a
// historyList that is still null here.
ActionCalibration::ActionCalibration(const ActionControls& controls, QWidget* form)
    : QObject(form), c_(controls), form_(form) {
    QWidget* update = c_.doActionButton->parentWidget();
    // Places are relative to the tab that holds Do Action. The three stand in one row with gaps of
    // 10: 125 + 160 = 285, so the next starts at 295; 295 + 160 = 455, so the summary starts at
    // 465.
    pointsButton_ = button(update, N::TestPointsButton, "Test Points...", {125, 218, 160, 30});
    readingsButton_ = button(update, N::ReadingsButton, "Readings...", {295, 218, 160, 30});
    summary_ = label(update, N::ReadingsSummary, {465, 218, 680, 30});
    widgets::Handlers::onClick(pointsButton_, this, [this] { editPoints(); });
    widgets::Handlers::onClick(readingsButton_, this, [this] { recordReadings(); });
    overdueMarks_ = calibration::OutOfToleranceMarks::install(c_.overdueList, 0);
    // Must come last, as enter() uses the buttons and the label made above.
    enter(ActionState::Browsing);
}

void ActionCalibration::markOverdue() {
    try {
        db();  // the window's handle, kept: the marks follow every read of the overdue list
    } catch (const std::exception&) {
        overdueMarks_->readFrom(store::ProgramFolder::databasePath());  // no marks
        return;
    }
    // Outside the try on purpose: only a failed open falls back to the path, while an error in
    // this read goes to the caller.
    overdueMarks_->readFrom(*db_);
}

ActionCalibration::~ActionCalibration() = default;

// Opens the register on first need and keeps the handle. A failed open throws and leaves db_
// empty, so the next call tries again; callers therefore call it inside a try or attempt().
store::Connection& ActionCalibration::db() {
    if (!db_) db_ = store::SharedConnection::open(store::ProgramFolder::databasePath()).connection;
    return *db_;
}

void ActionCalibration::enter(ActionState::Row state) {
    state_ = state;
    pointsButton_->setEnabled(state == ActionState::Browsing);
    // The form calls enter() before start(), so pending_ is still empty on the way into
    // DoingAction and the button stays off until start() has loaded the points.
    readingsButton_->setEnabled(state == ActionState::DoingAction && !pending_.empty());
    // Leaving the doing state by any path, stored or given up, drops the readings, so they can't
    // end up with the next action.
    if (state != ActionState::DoingAction) {
        pending_.clear();
        certificate_.clear();
        recorded_ = false;
    }
    showSummary();
}

void ActionCalibration::showSummary() {
    if (state_ != ActionState::DoingAction) {
        summary_->clear();
        return;
    }
    if (pending_.empty()) {
        summary_->setText(QStringLiteral("No test points: no readings to record."));
        return;
    }
    // Before any reading is recorded pending_ has points without values, so no result is worked
    // out. With 3 such points the text is "3 test points: no readings recorded."
    const auto result = recorded_ ? CalibrationResult::of(rule_, pending_) : std::nullopt;
    const auto byRule = CalibrationResult::byRule(rule_, pending_);
    summary_->setText(
        result && byRule
            ? QStringLiteral("Readings at %1 points: %2")
                  .arg(pending_.size())
                  .arg(CalibrationResult::words(*byRule, *result))
            : QStringLiteral("%1 test points: no readings recorded.").arg(pending_.size()));
}

void ActionCalibration::start() {
    pending_.clear();
    certificate_.clear();
    recorded_ = false;
    // Set back before the plan is read, so that a failed read does not leave the previous action's
    // rule in force.
    rule_ = store::DecisionRule::Kind::Simple;
    attempt([&] {
        const auto plan = CalibrationStore::plan(db(), c_.scheduledActions->bookmark(),
                                                 c_.scheduledActions->field("method").toString());
        rule_ = plan.rule;
        for (const store::TestPoint& p : plan.points) pending_.push_back({p, {}, {}, {}});
    });
    // After a failed read, already reported by attempt(), or for an action without points, the
    // list is empty and the button stays off; the action can still be done without readings.
    readingsButton_->setEnabled(!pending_.empty());
    showSummary();
}

// open() returns at once, so the outcome arrives in the accepted handler; a cancelled dialog
// leaves pending_ and the certificate number as they were. Opening it again shows what was
// recorded before.
void ActionCalibration::recordReadings() {
    auto* dialog = new calibration::ReadingsDialog(QStringLiteral("Readings: %1").arg(caption(c_)),
                                                   rule_, pending_, true, form_);
    dialog->setCertificateNumber(certificate_);
    // deleteLater waits for the event loop, so the dialog is still alive while the accepted
    // handler reads from it.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const std::vector<PointReading>& typed = dialog->readings();
        certificate_ = dialog->certificateNumber();
        recorded_ = !typed.empty();
        if (recorded_) {
            // A copy, as the typed readings belong to the dialog, which is soon deleted.
            pending_ = typed;
        } else {
            // Accepting with no readings withdraws earlier ones but keeps the points, so the
            // summary still counts them and the dialog can be filled in again.
            for (PointReading& r : pending_) r = {r.point, {}, {}, {}};
        }
        showSummary();
    });
    dialog->open();
}

// Called once the form has copied its own boxes into the record. Without recorded readings the
// record is left untouched, and the action is stored as one without calibration.
void ActionCalibration::fill(DoneAction& done) const {
    if (!recorded_ || !store::CalibrationReadings::recorded(pending_)) return;
    done.readings = pending_;
    done.decisionRule = rule_;
    done.certificateNumber = certificate_;
    const auto result = CalibrationResult::of(rule_, pending_);
    const auto byRule = CalibrationResult::byRule(rule_, pending_);
    // Text typed by the user wins; a box with only spaces counts as empty and takes the result in
    // words.
    if (done.results.toString().trimmed().isEmpty() && result && byRule)
        done.results = CalibrationResult::words(*byRule, *result);
}

// Called after the commit and after the history list was refreshed, so the checks below can see
// the new row.
void ActionCalibration::stored() {
    // The first readings bring the Result column; once every column is shown none is hidden again.
    if (historyButton_ && marksHidden_) hideUnusedMarks();
    pending_.clear();
    certificate_.clear();
    recorded_ = false;
    showSummary();
    // Asked for directly, since the list's signal comes only when its current cell changes.
    showHistoryRow();
}

void ActionCalibration::editPoints() {
    // Fixed when the dialog opens: the points are stored for the action named in its title,
    // whichever row is current when it is accepted.
    qint64 action = 0;
    CalibrationStore::Plan plan;
    if (!attempt([&] {
            action = c_.scheduledActions->bookmark();
            plan = CalibrationStore::plan(db(), action,
                                          c_.scheduledActions->field("method").toString());
        }))
        return;
    QString title = QStringLiteral("Test Points: %1").arg(caption(c_));
    // Points from the template are only a starting copy; accepting the dialog stores them as the
    // action's own, and cancelling stores nothing.
    if (plan.fromMethod) title += QStringLiteral(" (from the method's template)");
    auto* dialog = new calibration::TestPointsDialog(title, plan.points, std::nullopt, form_);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    connect(dialog, &QDialog::accepted, this, [this, dialog, action] {
        attempt([&] { CalibrationStore::setActionPoints(db(), action, dialog->points()); });
    });
    dialog->open();
}

void ActionCalibration::pageBuilt() {
    // The form calls this each time it fills a page, so it does nothing before the history list
    // exists or once the controls have been made.
    if (historyButton_ || !c_.historyList) return;
    QWidget* page = c_.historyList->parentWidget();
    historyResult_ = label(page, N::HistoryCalibration, {490, 368, 500, 30});
    historyButton_ = button(page, N::HistoryReadingsButton, "Readings...", {1000, 368, 150, 30});
    historyResult_->show();  // the page may be on view already
    historyButton_->show();
    widgets::Handlers::onClick(historyButton_, this, [this] { showHistoryReadings(); });
    connect(c_.historyList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ActionCalibration::showHistoryRow);
    calibration::HistoryResultMarks::install(c_.historyList);
    hideUnusedMarks();
    showHistoryRow();
}

// A register that holds no calibration results shows no Result column, and one that keeps no
// corrections (nor asks for them) no No. and Correction columns: its History list looks as it
// did before them. The Result column comes with the first readings stored here.
void ActionCalibration::hideUnusedMarks() {
    // Both start as true, so a query that yields no row hides nothing.
    bool results = true;
    bool corrections = true;
    try {
        store::Connection& file = db();
        auto any = file.prepare(
            // As numbers: a server answers EXISTS with a truth value of its own.
            QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM \"calresults\") THEN 1 ELSE 0 "
                           "END, CASE WHEN EXISTS (SELECT 1 FROM \"%1\") THEN 1 ELSE 0 END")
                .arg(store::AuditTables::corrections()));
        if (any->step()) {
            results = any->int64(0) != 0;
            corrections = any->int64(1) != 0;
        }
        // Ends the statement before the same connection is used for the settings.
        any.reset();
        corrections = corrections || store::AuditSettings::correctionsAsked(file);
    } catch (const std::exception&) {
        return;  // a register that can't be read now shows every column
    }
    // With no results but some corrections, results is false and corrections true: the Result
    // column is hidden, and marksHidden_ makes stored() check again after the next done action. An
    // early return above leaves the flag as it was.
    marksHidden_ = !results || !corrections;
    c_.historyList->setFieldShown(store::HistoryResultColumns::resultName(), results);
    c_.historyList->setFieldShown(store::AuditCorrections::entryName(), corrections);
    c_.historyList->setFieldShown(store::AuditCorrections::markName(), corrections);
}

// The history row of the list's current cell; 0 for none.
qint64 ActionCalibration::chosenHistoryRow() const {
    const auto* model = qobject_cast<const widgets::DataGridModel*>(c_.historyList->model());
    const QModelIndex current = c_.historyList->currentIndex();
    // The grid's row number is only a position; the model turns it into the row id under which
    // readings are looked up.
    return model && current.isValid() ? model->rowid(current.row()) : 0;
}

// Runs at each change of the current cell, so a failed read gives the plain "no readings" text and
// a disabled button, not a message box.
void ActionCalibration::showHistoryRow() {
    if (!historyResult_) return;
    std::optional<CalibrationStore::Recorded> recorded;
    try {
        if (const qint64 row = chosenHistoryRow()) recorded = CalibrationStore::recorded(db(), row);
    } catch (const std::exception&) {
        // The row is gone or the register can't be read: nothing to show of it.
    }
    historyButton_->setEnabled(recorded.has_value());
    historyResult_->setText(
        recorded ? QStringLiteral("Calibration %1: %2, readings at %3 points")
                       .arg(recorded->certificateNumber,
                            CalibrationResult::words(recorded->byRule, recorded->result))
                       .arg(recorded->readings.size())
                 : QStringLiteral("No calibration readings for this history row."));
}

void ActionCalibration::showHistoryReadings() {
    std::optional<CalibrationStore::Recorded> recorded;
    // Read again and not kept from showHistoryRow(), so the dialog shows what is stored now;
    // readings gone since the button was enabled are reported below.
    if (!attempt([&] { recorded = CalibrationStore::recorded(db(), chosenHistoryRow()); })) return;
    if (!recorded) {
        widgets::Dialogs::inform(QStringLiteral("This history row has no calibration readings."));
        return;
    }
    auto* dialog = new calibration::ReadingsDialog(
        QStringLiteral("Readings: %1").arg(recorded->certificateNumber), recorded->rule,
        recorded->readings, false, form_);
    dialog->setCertificateNumber(recorded->certificateNumber);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

}  // namespace ostrel::actions
