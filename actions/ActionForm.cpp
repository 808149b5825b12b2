#include "actions/ActionForm.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <exception>
#include <utility>

#include "actions/ActionCalibration.h"
#include "actions/ActionLayout.h"
#include "actions/ActionState.h"
#include "actions/ActionTraceability.h"
#include "actions/CaptionDate.h"
#include "actions/CorrectionDialog.h"
#include "actions/DoneActionStore.h"
#include "store/audit/AuditCorrections.h"
#include "store/base/Clock.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "store/rules/DueDateRule.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/grid/DataGrid.h"
#include "widgets/grid/DataGridModel.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FailureMessage.h"
#include "widgets/seams/Handlers.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/seams/Pointer.h"
#include "widgets/seams/RecordChanges.h"

namespace ostrel::actions {

namespace {

using store::DataControl;
using store::OverdueQuery;
using widgets::Dialogs;

const QString ItemDetailsSql = QStringLiteral(
    "select item,description,[group],location,datepurchased,serialno,department,status,supplier "
    "from itemtable where item = ?");
const QString ItemHistorySql =
    QStringLiteral("select * from historytable where item = ? order by item,actionreqd");
const QString ItemActionsSql = QStringLiteral("select * from ostreltable where item = ?");

const QString SaveFailure = QStringLiteral("Error In Input, Please check all boxes & Dates");
const QString UpdateFailure =
    QStringLiteral("Information missing from one or more fields, Check Item, Dates and frequency.");

// Runs one step of a list rebuild: a failing step is skipped and the caller goes on.
template <typename Fn>
bool attempt(Fn&& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

ActionForm::ActionForm(QWidget* parent) : widgets::Form(formName(), parent) {
    controls_ = ActionLayout::build(*this);
    calibration_ = new ActionCalibration(controls_, this);
    traceability_ = ActionTraceability::make(controls_, this);
    unread_.push_back(controls_.allItems);  // the list of all items opens with its page
    connectHandlers();
    connect(controls_.browser, &QTabWidget::currentChanged, this, &ActionForm::fillPage);
}

QObject* ActionForm::control(const QString& name) {
    if (QObject* found = findChild<QObject*>(name)) return found;
    for (int i = 0; i < controls_.browser->count(); ++i) fillPage(i);
    return findChild<QObject*>(name);
}

void ActionForm::fillPage(int index) {
    if (!ActionLayout::fillPage(controls_, index)) return;
    if (controls_.orderByItemButton &&
        controls_.orderByItemButton->parentWidget() == controls_.browser->widget(index))
        connectOrderButtons();
    if (controls_.historyChangesButton &&
        controls_.historyChangesButton->parentWidget() == controls_.browser->widget(index))
        connectHistoryChanges();
    ActionState::apply(controls_, state_);
    readListsOfBuiltPages();
    calibration_->pageBuilt();
    if (traceability_) traceability_->pageBuilt();
}

bool ActionForm::opensWhenShown(const DataControl& control) const {
    return std::find(unread_.begin(), unread_.end(), &control) == unread_.end();
}

void ActionForm::refreshList(DataControl* list) {
    if (controls_.pageNotBuilt(list)) {
        if (opensWhenShown(*list)) unread_.push_back(list);
        return;
    }
    attempt([&] { list->refresh(); });
}

void ActionForm::readListsOfBuiltPages() {
    const std::vector<DataControl*> waiting = std::exchange(unread_, {});
    for (DataControl* list : waiting) refreshList(list);
}

ActionForm::~ActionForm() {
    controls_.scheduledActions->onReposition = nullptr;
    controls_.scheduledActions->onValidate = nullptr;
}

void ActionForm::enter(ActionState::Row state) {
    state_ = state;
    ActionState::apply(controls_, state);
    calibration_->enter(state);
}

void ActionForm::connectHandlers() {
    auto onClick = [this](QPushButton* b, void (ActionForm::*handler)()) {
        widgets::Handlers::onClick(b, this, [this, handler] { (this->*handler)(); });
    };
    onClick(controls_.addButton, &ActionForm::addClicked);
    onClick(controls_.editButton, &ActionForm::editClicked);
    onClick(controls_.saveButton, &ActionForm::saveClicked);
    onClick(controls_.updateButton, &ActionForm::updateClicked);
    onClick(controls_.findButton, &ActionForm::findClicked);
    onClick(controls_.deleteButton, &ActionForm::deleteClicked);
    onClick(controls_.doActionButton, &ActionForm::doActionClicked);
    onClick(controls_.updateDoneButton, &ActionForm::updateDoneClicked);

    auto onOption = [this](widgets::OptionButton* o, const QString& index) {
        connect(o, &widgets::OptionButton::chosen, this,
                [this, index] { widgets::Handlers::run([this, index] { indexChosen(index); }); });
    };
    onOption(controls_.indexByItem, QStringLiteral("itemindex"));
    onOption(controls_.indexByAction, QStringLiteral("actionindex"));
    onOption(controls_.indexByResponsibility, QStringLiteral("operativeindex"));

    widgets::Handlers::onClick(controls_.closeButton, this,
                               [] { widgets::FormRegistry::instance().close(formName()); });
    connectChanges();
    connect(controls_.helpContents, &QAction::triggered, this,
            [this] { controls_.help->showContents(); });

    controls_.scheduledActions->onReposition = [this] { reposition(); };
    controls_.scheduledActions->onValidate = [this](int action, bool& save) {
        validateAction(action, save);
    };
}

// "Changes...": the audit trail of the scheduled action shown, and (once the history page is
// built) of the done action under the history grid's current cell.
void ActionForm::connectChanges() {
    widgets::Handlers::onClick(controls_.changesButton, this, [this] {
        store::DataControl* shown = controls_.scheduledActions;
        if (shown->eof() || shown->bof()) return;
        widgets::RecordChanges::show(this, shown->databaseName(), QStringLiteral("ostreltable"),
                                     shown->bookmark());
    });
}

void ActionForm::connectHistoryChanges() {
    widgets::Handlers::onClick(controls_.historyChangesButton, this, [this] {
        const qint64 row = controls_.historyList->currentRowid();
        if (row <= 0) return;
        widgets::RecordChanges::show(this, controls_.itemHistory->databaseName(),
                                     QStringLiteral("historytable"), row);
    });
    widgets::Handlers::onClick(controls_.historyCorrectButton, this,
                               [this] { correctDoneAction(); });
}

// "Correct...": a done action is corrected beside itself, with the reason, the original kept.
void ActionForm::correctDoneAction() {
    const qint64 row = controls_.historyList->currentRowid();
    if (row <= 0) return;
    store::AuditCorrections::Values original;
    const auto* model = qobject_cast<const widgets::DataGridModel*>(controls_.historyList->model());
    const auto shown =
        model ? model->shownRow(controls_.historyList->currentIndex().row()) : std::nullopt;
    if (!shown) return;
    const QStringList names = controls_.itemHistory->fieldNames();
    for (const QString& field : store::AuditCorrections::correctable())
        original.emplace_back(field, shown->values.value(names.indexOf(field)));
    const QString database = controls_.itemHistory->databaseName();
    auto* dialog = new CorrectionDialog(
        QStringLiteral("Correct: %1 - %2")
            .arg(shown->values.text(names.indexOf(QStringLiteral("item"))),
                 shown->values.text(names.indexOf(QStringLiteral("actionreqd")))),
        original,
        [database, row](const CorrectionDialog::Values& corrected, const QString& reason) {
            store::Connection db = store::RegisterOpener::open(database);
            store::AuditCorrections::correct(db, row, corrected, reason);
        },
        this);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    connect(dialog, &QDialog::accepted, this, [this] {
        attempt([&] { controls_.itemHistory->refresh(); });
        Dialogs::inform(QStringLiteral("Correction stored; the original is kept beside it."));
    });
    dialog->open();
}

void ActionForm::connectOrderButtons() {
    auto onOrder = [this](QPushButton* b, const QString& source) {
        widgets::Handlers::onClick(b, this, [this, source] { orderItems(source); });
    };
    onOrder(controls_.orderByItemButton, QStringLiteral("select * from itemtable order by item"));
    onOrder(controls_.orderByGroupButton,
            QStringLiteral("select * from itemtable order by [group]"));
    onOrder(controls_.orderByLocationButton,
            QStringLiteral("select * from itemtable order by location,item"));
    onOrder(controls_.orderByDepartmentButton,
            QStringLiteral("select * from itemtable order by department,item"));
    onOrder(controls_.orderByUser1Button, QStringLiteral("select * from itemtable order by user1"));
    onOrder(controls_.orderByUser2Button, QStringLiteral("select * from itemtable order by user2"));
}

// ---- Lifecycle ---------------------------------------------------------------------------

void ActionForm::load() {
    controls_.updateDoneButton->hide();
    controls_.actualDate->setEnabled(false);
    controls_.dueDate->setEnabled(false);
    setWindowTitle(QStringLiteral("Action Entry / Maintenance     ") +
                   CaptionDate::format(store::Clock::today()));
    widgets::Pointer::set(widgets::Pointer::Shape::Default);
    enter(ActionState::Browsing);

    const QString path = store::ProgramFolder::databasePath();
    for (DataControl* d : {controls_.scheduledActions, controls_.itemChoices,
                           controls_.actionChoices, controls_.periodChoices,
                           controls_.operativeChoices, controls_.itemDetails, controls_.itemHistory,
                           controls_.allItems, controls_.itemActions, controls_.overdueActions,
                           controls_.groups, controls_.methodChoices, controls_.periodLookup})
        d->setDatabaseName(path);
    doneStore_ = std::make_unique<DoneActionStore>(path);

    // From here on a failing step is skipped: the form opens with what could be shown.
    loading_ = true;
    attempt([&] { controls_.scheduledActions->refresh(); });
    attempt([&] { controls_.scheduledActions->setIndex(QStringLiteral("itemindex")); });
    attempt([&] { controls_.scheduledActions->moveFirst(); });
    loading_ = false;
    if (detailsPending_) showItemDetails();
    // Emptied on the screen only: the first row's doer is not changed by opening the form.
    controls_.actionBy->showValue(QVariant());
    QVariant item;
    if (attempt([&] { item = controls_.scheduledActions->field(QStringLiteral("item")); }))
        showItemActions(item);
    refreshList(controls_.itemActions);
    rebuildOverdueList(OverdueQuery::Ending::OrderByItem);
}

void ActionForm::unload() {
    widgets::Pointer::set(widgets::Pointer::Shape::Default);
}

// A new or edited action is stored on Close only with its due date; one whose date or frequency
// the rule cannot read is discarded only when the user says so, and otherwise stays open.
bool ActionForm::mayClose() {
    if (state_ != ActionState::Adding && state_ != ActionState::Editing) return true;
    if (!controls_.scheduledActions->changed()) return true;
    try {
        runDueDateRule();
        return true;
    } catch (const std::exception&) {
    }
    const QString text = (state_ == ActionState::Adding ? SaveFailure : UpdateFailure) +
                         QStringLiteral("\n\nDiscard the changes to this action?");
    if (Dialogs::current().message(text, Dialogs::applicationTitle(), Dialogs::Buttons::YesNo, 2) !=
        Dialogs::Answer::Yes)
        return false;
    attempt([&] { controls_.scheduledActions->cancelUpdate(); });
    return true;
}

void ActionForm::validateAction(int action, bool& save) {
    if (action == DataControl::UpdateAction) return;  // Save and Update ran the rule themselves
    if (controls_.scheduledActions->editMode() == DataControl::EditMode::None) return;
    if (state_ == ActionState::DoingAction) {
        // A done action is stored whole by its Update or not at all.
        save = false;
        if (action != DataControl::CloseAction) enter(ActionState::Browsing);
        return;
    }
    if (!controls_.scheduledActions->changed()) return;
    if (action != DataControl::CloseAction) {
        runDueDateRule();  // a failure keeps the row pending and the move undone
        return;
    }
    // Closing cannot stop here: a row the rule refuses is dropped (Close asked first).
    save = attempt([&] { runDueDateRule(); });
}

// ---- Action entry ------------------------------------------------------------------------

void ActionForm::addClicked() {
    enter(ActionState::Adding);
    try {
        controls_.scheduledActions->addNew();
        controls_.updateDoneButton->setEnabled(false);
        controls_.itemRef->setFocus();
    } catch (const std::exception&) {
        Dialogs::inform(QStringLiteral("Update any changes before Adding New Entries"));
    }
}

void ActionForm::editClicked() {
    try {
        controls_.scheduledActions->edit();
        showStoredDoer();
        enter(ActionState::Editing);
        controls_.itemRef->setFocus();
    } catch (const std::exception&) {
        enter(ActionState::Browsing);
        Dialogs::inform(QStringLiteral("No Records"));
    }
}

// Action By is emptied on the screen when the form opens; once the row is open for entry the
// box shows the stored doer again, so that the emptied box never stands for a change.
void ActionForm::showStoredDoer() {
    if (controls_.actionBy->boundChanged()) return;
    attempt([&] {
        controls_.actionBy->showValue(
            controls_.scheduledActions->field(QStringLiteral("opertemp")));
    });
}

// nextdate of the pending row from the Action Date and the Frequency; the Next Action Date box
// then shows the date that will be stored.
void ActionForm::runDueDateRule() {
    store::DueDateRule::apply(*controls_.periodLookup, controls_.frequency->text(),
                              controls_.actionDate->text(), *controls_.scheduledActions);
    controls_.nextActionDate->showValue(
        controls_.scheduledActions->field(QStringLiteral("nextdate")));
}

// A line typed in a list of the form's browser and not yet left is written (or refused with its
// message) before the form writes itself, as when the line is left: the form's write and the
// lists read after it would otherwise drop it.
void ActionForm::writeHeldLines() {
    for (widgets::DataGrid* list :
         {controls_.itemActionsList, controls_.historyList, controls_.itemDetailsList,
          controls_.allItemsList, controls_.overdueList})
        if (list) list->writePendingRow();
}

void ActionForm::saveClicked() {
    writeHeldLines();
    try {
        runDueDateRule();
        controls_.scheduledActions->update();
        Dialogs::inform(QStringLiteral("Record Saved"));
        controls_.scheduledActions->setBookmark(controls_.scheduledActions->lastModified());
        enter(ActionState::Browsing);
    } catch (const std::exception& e) {
        if (widgets::FailureMessage::show(e, SaveFailure)) enter(ActionState::Browsing);
    }
}

void ActionForm::updateClicked() {
    writeHeldLines();
    try {
        runDueDateRule();
        controls_.scheduledActions->update();
        Dialogs::inform(QStringLiteral("Record Updated"));
        controls_.overdueActions->setRecordSource(
            OverdueQuery::text(store::Clock::today(), OverdueQuery::Ending::Plain));
        controls_.overdueActions->refresh();
        refreshList(controls_.itemActions);  // the Actions list shows the action as stored
        enter(ActionState::Browsing);
    } catch (const std::exception& e) {
        const bool otherUser = widgets::FailureMessage::show(e, UpdateFailure);
        enter(otherUser ? ActionState::Browsing : ActionState::Editing);
    }
}

void ActionForm::findClicked() {
    try {
        controls_.scheduledActions->refresh();
        controls_.itemHistory->refresh();
        const QString text = Dialogs::ask();
        controls_.scheduledActions->setIndex(QStringLiteral("itemindex"));
        controls_.scheduledActions->seek(QStringLiteral(">="), text);
        controls_.updateDoneButton->setEnabled(false);
    } catch (const std::exception&) {
        // Find has no message of its own; what its earlier steps did stays.
    }
}

void ActionForm::deleteClicked() {
    if (Dialogs::current().message(QStringLiteral("O.K. to Delete?"), QStringLiteral("DELETE"),
                                   Dialogs::Buttons::OkCancel, 2) != Dialogs::Answer::Ok)
        return;
    try {
        controls_.scheduledActions->deleteCurrent();
        controls_.scheduledActions->moveNext();
    } catch (const std::exception&) {
        Dialogs::inform(QStringLiteral("No Records"));
    }
}

void ActionForm::indexChosen(const QString& indexName) {
    try {
        controls_.scheduledActions->setIndex(indexName);
        controls_.scheduledActions->moveFirst();
    } catch (const std::exception&) {
        Dialogs::inform(QStringLiteral("No Records"));
    }
}

// ---- Doing an action ---------------------------------------------------------------------

void ActionForm::doActionClicked() {
    controls_.actualDate->setEnabled(true);
    controls_.actualDate->lineEdit()->setFocus();
    try {
        controls_.scheduledActions->edit();
    } catch (const std::exception&) {
        // No scheduled action to do (an empty table, or none current after Find or Del).
        enter(ActionState::Browsing);
        Dialogs::inform(QStringLiteral("No Records"));
        return;
    }
    showStoredDoer();
    enter(ActionState::DoingAction);
    calibration_->start();
    if (traceability_) traceability_->start();
    // The results and notes of the last time are not carried over; date and doer are.
    controls_.results->clear();
    controls_.notes->clear();
}

void ActionForm::updateDoneClicked() {
    writeHeldLines();
    controls_.actionDate->setText(controls_.actualDate->text());
    if (traceability_ && !traceability_->mayStore(controls_.actualDate->text())) return;
    try {
        storeDoneAction();
    } catch (const std::exception& e) {
        if (widgets::FailureMessage::show(e, QStringLiteral("Date Error Please Retry"))) {
            // Someone else did or changed this action meanwhile: nothing was stored, and the
            // action is shown as they left it.
            attempt([&] { controls_.scheduledActions->cancelUpdate(); });
            if (!attempt([&] {
                    controls_.scheduledActions->setBookmark(controls_.scheduledActions->bookmark());
                }))
                attempt([&] { controls_.scheduledActions->refresh(); });
            enter(ActionState::Browsing);
            return;
        }
        controls_.actualDate->lineEdit()->setFocus();
        return;
    }
    // Both rows are stored; the lists follow quietly, as a retry would store the action twice.
    refreshList(controls_.itemHistory);
    refreshList(controls_.itemActions);  // the Actions list shows the action as stored
    rebuildOverdueList(OverdueQuery::Ending::Plain);
    enter(ActionState::Browsing);
    Dialogs::inform(QStringLiteral("History File Updated"));
    calibration_->stored();
    if (traceability_) traceability_->stored(doneStore_->openedReview());
}

// The due-date rule runs before anything is written; the history row and the scheduled action
// are then committed together, so a failure at any step stores nothing.
void ActionForm::storeDoneAction() {
    DataControl& actions = *controls_.scheduledActions;
    if (actions.editMode() != DataControl::EditMode::Edit) actions.edit();
    const QVariant formerNext = actions.field(QStringLiteral("nextdate"));
    store::DueDateRule::apply(*controls_.periodLookup, controls_.frequency->text(),
                              controls_.actionDate->text(), actions);

    DoneAction done;
    done.item = controls_.itemRef->boundValue();
    done.date = controls_.actionDate->boundValue();
    done.results = controls_.results->boundValue();
    done.actionreqd = controls_.action->boundValue();
    done.notes = controls_.notes->boundValue();
    done.operative = controls_.actionBy->boundValue();
    done.actionRow = actions.bookmark();
    done.lastdate = done.date;
    done.nextdate = actions.field(QStringLiteral("nextdate"));
    done.opertemp = done.operative;
    done.actionAsRead = actions.fieldsAsRead();
    calibration_->fill(done);
    if (traceability_) done.standards = traceability_->uses();
    try {
        doneStore_->store(done);
    } catch (const std::exception&) {
        attempt([&] { actions.setField(QStringLiteral("nextdate"), formerNext); });
        throw;
    }

    // The program's other windows on the register hear of the row, as of any write of the form.
    attempt([&] { actions.tellWritten(done.actionRow); });
    // The pending edit is dropped and the row read back as stored. This is no move to another
    // action: the item lists and the Due Date box stay as they are.
    attempt([&] { actions.cancelUpdate(); });
    repositionQuiet_ = true;
    attempt([&] { actions.setBookmark(done.actionRow); });
    repositionQuiet_ = false;
}

// ---- Overdue list and item browser -------------------------------------------------------

void ActionForm::reposition() {
    if (repositionQuiet_) return;
    controls_.dueDate->setText(controls_.nextActionDate->text());
    controls_.updateDoneButton->setEnabled(true);
    detailsPending_ = loading_;
    if (loading_) return;
    showItemDetails();
    QVariant item;
    if (attempt([&] { item = controls_.scheduledActions->field(QStringLiteral("Item")); }))
        showItemActions(item);
    refreshList(controls_.itemActions);
    rebuildOverdueList(OverdueQuery::Ending::Plain);
}

// Each list is rebuilt for the current row's item; without a current row a list's record source
// stays as it was and is only refreshed.
void ActionForm::showItemDetails() {
    detailsPending_ = false;
    QVariant item;
    const bool haveItem =
        attempt([&] { item = controls_.scheduledActions->field(QStringLiteral("Item")); });
    if (haveItem) attempt([&] { controls_.itemDetails->setRecordSource(ItemDetailsSql, {item}); });
    refreshList(controls_.itemDetails);
    if (haveItem) attempt([&] { controls_.itemHistory->setRecordSource(ItemHistorySql, {item}); });
    refreshList(controls_.itemHistory);
}

void ActionForm::showItemActions(const QVariant& item) {
    attempt([&] { controls_.itemActions->setRecordSource(ItemActionsSql, {item}); });
}

void ActionForm::rebuildOverdueList(OverdueQuery::Ending ending) {
    const QDate today = store::Clock::today();
    attempt([&] { controls_.overdueActions->setRecordSource(OverdueQuery::text(today, ending)); });
    attempt([&] { controls_.overdueActions->refresh(); });
    calibration_->markOverdue();
}

void ActionForm::orderItems(const QString& source) {
    attempt([&] {
        controls_.allItems->setRecordSource(source);
        controls_.allItems->refresh();
    });
}

}  // namespace ostrel::actions
