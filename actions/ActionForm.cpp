#include "actions/ActionForm.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <exception>
#include <utility>

#include "actions/ActionLayout.h"
#include "actions/ActionState.h"
#include "actions/CaptionDate.h"
#include "actions/DoneActionStore.h"
#include "store/base/Clock.h"
#include "store/records/DataControl.h"
#include "store/rules/DueDateRule.h"
#include "store/files/ProgramFolder.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FailureMessage.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/form/Handlers.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/seams/Pointer.h"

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
    c_ = ActionLayout::build(*this);
    unread_.push_back(c_.Data8);  // the list of all items opens with its page
    connectHandlers();
    connect(c_.listacc, &QTabWidget::currentChanged, this, &ActionForm::fillPage);
}

QObject* ActionForm::control(const QString& name) {
    if (QObject* found = findChild<QObject*>(name)) return found;
    for (int i = 0; i < c_.listacc->count(); ++i) fillPage(i);
    return findChild<QObject*>(name);
}

void ActionForm::fillPage(int index) {
    if (!ActionLayout::fillPage(c_, index)) return;
    if (c_.orderitemc && c_.orderitemc->parentWidget() == c_.listacc->widget(index))
        connectOrderButtons();
    ActionState::apply(c_, state_);
    readListsOfBuiltPages();
}

bool ActionForm::opensWhenShown(const DataControl& control) const {
    return std::find(unread_.begin(), unread_.end(), &control) == unread_.end();
}

void ActionForm::refreshList(DataControl* list) {
    if (c_.pageNotBuilt(list)) {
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
    c_.Data1->onReposition = nullptr;
    c_.Data1->onValidate = nullptr;
}

void ActionForm::enter(ActionState::Row state) {
    state_ = state;
    ActionState::apply(c_, state);
}

void ActionForm::connectHandlers() {
    auto onClick = [this](QPushButton* b, void (ActionForm::*handler)()) {
        widgets::Handlers::onClick(b, this, [this, handler] { (this->*handler)(); });
    };
    onClick(c_.newc, &ActionForm::addClicked);
    onClick(c_.editc, &ActionForm::editClicked);
    onClick(c_.savec, &ActionForm::saveClicked);
    onClick(c_.upd, &ActionForm::updateClicked);
    onClick(c_.findc, &ActionForm::findClicked);
    onClick(c_.deletec, &ActionForm::deleteClicked);
    onClick(c_.addhis, &ActionForm::doActionClicked);
    onClick(c_.updatec, &ActionForm::updateDoneClicked);

    auto onOption = [this](widgets::OptionButton* o, const QString& index) {
        connect(o, &widgets::OptionButton::chosen, this,
                [this, index] { widgets::Handlers::run([this, index] { indexChosen(index); }); });
    };
    onOption(c_.op1, QStringLiteral("itemindex"));
    onOption(c_.op2, QStringLiteral("actionindex"));
    onOption(c_.op3, QStringLiteral("operativeindex"));

    widgets::Handlers::onClick(c_.exitc, this,
                               [] { widgets::FormRegistry::instance().close(formName()); });
    connect(c_.helpc, &QAction::triggered, this, [this] { c_.CommonDialog1->showContents(); });

    c_.Data1->onReposition = [this] { reposition(); };
    c_.Data1->onValidate = [this](int action, bool& save) { validateAction(action, save); };
}

void ActionForm::connectOrderButtons() {
    auto onOrder = [this](QPushButton* b, const QString& source) {
        widgets::Handlers::onClick(b, this, [this, source] { orderItems(source); });
    };
    onOrder(c_.orderitemc, QStringLiteral("select * from itemtable order by item"));
    onOrder(c_.ordergroupc, QStringLiteral("select * from itemtable order by [group]"));
    onOrder(c_.locationc, QStringLiteral("select * from itemtable order by location,item"));
    onOrder(c_.bydepc, QStringLiteral("select * from itemtable order by department,item"));
    onOrder(c_.user1c, QStringLiteral("select * from itemtable order by user1"));
    onOrder(c_.user2c, QStringLiteral("select * from itemtable order by user2"));
}

// ---- Lifecycle ---------------------------------------------------------------------------

void ActionForm::load() {
    c_.updatec->hide();
    c_.SSDateCombo1->setEnabled(false);
    c_.Text8->setEnabled(false);
    setWindowTitle(QStringLiteral("Action Entry / Maintenance     ") +
                   CaptionDate::format(store::Clock::today()));
    widgets::Pointer::set(widgets::Pointer::Shape::Default);
    enter(ActionState::Browsing);

    const QString path = store::ProgramFolder::databasePath();
    for (DataControl* d : {c_.Data1, c_.Data2, c_.Data3, c_.Data4, c_.Data5, c_.Data6, c_.Data7,
                           c_.Data8, c_.Data9, c_.Data10, c_.Data11, c_.Data12, c_.Data13})
        d->setDatabaseName(path);
    doneStore_ = std::make_unique<DoneActionStore>(path);

    // From here on a failing step is skipped: the form opens with what could be shown.
    loading_ = true;
    attempt([&] { c_.Data1->refresh(); });
    attempt([&] { c_.Data1->setIndex(QStringLiteral("itemindex")); });
    attempt([&] { c_.Data1->moveFirst(); });
    loading_ = false;
    if (detailsPending_) showItemDetails();
    // Emptied on the screen only: the first row's doer is not changed by opening the form.
    c_.DBCombo5->showValue(QVariant());
    QVariant item;
    if (attempt([&] { item = c_.Data1->field(QStringLiteral("item")); })) showItemActions(item);
    refreshList(c_.Data9);
    rebuildOverdueList(OverdueQuery::Ending::OrderByItem);
}

void ActionForm::unload() {
    widgets::Pointer::set(widgets::Pointer::Shape::Default);
}

// A new or edited action is stored on Close only with its due date; one whose date or frequency
// the rule cannot read is discarded only when the user says so, and otherwise stays open.
bool ActionForm::mayClose() {
    if (state_ != ActionState::Adding && state_ != ActionState::Editing) return true;
    if (!c_.Data1->changed()) return true;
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
    attempt([&] { c_.Data1->cancelUpdate(); });
    return true;
}

void ActionForm::validateAction(int action, bool& save) {
    if (action == DataControl::UpdateAction) return;  // Save and Update ran the rule themselves
    if (c_.Data1->editMode() == DataControl::EditMode::None) return;
    if (state_ == ActionState::DoingAction) {
        // A done action is stored whole by its Update or not at all.
        save = false;
        if (action != DataControl::CloseAction) enter(ActionState::Browsing);
        return;
    }
    if (!c_.Data1->changed()) return;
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
        c_.Data1->addNew();
        c_.updatec->setEnabled(false);
        c_.DBCombo1->setFocus();
    } catch (const std::exception&) {
        Dialogs::inform(QStringLiteral("Update any changes before Adding New Entries"));
    }
}

void ActionForm::editClicked() {
    try {
        c_.Data1->edit();
        showStoredDoer();
        enter(ActionState::Editing);
        c_.DBCombo1->setFocus();
    } catch (const std::exception&) {
        enter(ActionState::Browsing);
        Dialogs::inform(QStringLiteral("No Records"));
    }
}

// Action By is emptied on the screen when the form opens; once the row is open for entry the
// box shows the stored doer again, so that the emptied box never stands for a change.
void ActionForm::showStoredDoer() {
    if (c_.DBCombo5->boundChanged()) return;
    attempt([&] { c_.DBCombo5->showValue(c_.Data1->field(QStringLiteral("opertemp"))); });
}

// nextdate of the pending row from the Action Date and the Frequency; the Next Action Date box
// then shows the date that will be stored.
void ActionForm::runDueDateRule() {
    store::DueDateRule::apply(*c_.Data13, c_.DBCombo3->text(), c_.text2->text(), *c_.Data1);
    c_.Text3->showValue(c_.Data1->field(QStringLiteral("nextdate")));
}

void ActionForm::saveClicked() {
    try {
        runDueDateRule();
        c_.Data1->update();
        Dialogs::inform(QStringLiteral("Record Saved"));
        c_.Data1->setBookmark(c_.Data1->lastModified());
        enter(ActionState::Browsing);
    } catch (const std::exception& e) {
        if (widgets::FailureMessage::show(e, SaveFailure)) enter(ActionState::Browsing);
    }
}

void ActionForm::updateClicked() {
    try {
        runDueDateRule();
        c_.Data1->update();
        Dialogs::inform(QStringLiteral("Record Updated"));
        c_.Data10->setRecordSource(
            OverdueQuery::text(store::Clock::today(), OverdueQuery::Ending::Plain));
        c_.Data10->refresh();
        refreshList(c_.Data9);  // the Actions list shows the action as stored
        enter(ActionState::Browsing);
    } catch (const std::exception& e) {
        const bool otherUser = widgets::FailureMessage::show(e, UpdateFailure);
        enter(otherUser ? ActionState::Browsing : ActionState::Editing);
    }
}

void ActionForm::findClicked() {
    try {
        c_.Data1->refresh();
        c_.Data7->refresh();
        const QString text = Dialogs::ask();
        c_.Data1->setIndex(QStringLiteral("itemindex"));
        c_.Data1->seek(QStringLiteral(">="), text);
        c_.updatec->setEnabled(false);
    } catch (const std::exception&) {
        // Find has no message of its own; what its earlier steps did stays.
    }
}

void ActionForm::deleteClicked() {
    if (Dialogs::current().message(QStringLiteral("O.K. to Delete?"), QStringLiteral("DELETE"),
                                   Dialogs::Buttons::OkCancel, 2) != Dialogs::Answer::Ok)
        return;
    try {
        c_.Data1->deleteCurrent();
        c_.Data1->moveNext();
    } catch (const std::exception&) {
        Dialogs::inform(QStringLiteral("No Records"));
    }
}

void ActionForm::indexChosen(const QString& indexName) {
    try {
        c_.Data1->setIndex(indexName);
        c_.Data1->moveFirst();
    } catch (const std::exception&) {
        Dialogs::inform(QStringLiteral("No Records"));
    }
}

// ---- Doing an action ---------------------------------------------------------------------

void ActionForm::doActionClicked() {
    c_.SSDateCombo1->setEnabled(true);
    c_.SSDateCombo1->lineEdit()->setFocus();
    try {
        c_.Data1->edit();
    } catch (const std::exception&) {
        // No scheduled action to do (an empty table, or none current after Find or Del).
        enter(ActionState::Browsing);
        Dialogs::inform(QStringLiteral("No Records"));
        return;
    }
    showStoredDoer();
    enter(ActionState::DoingAction);
    // The results and notes of the last time are not carried over; date and doer are.
    c_.Text4->clear();
    c_.Text5->clear();
}

void ActionForm::updateDoneClicked() {
    c_.text2->setText(c_.SSDateCombo1->text());
    try {
        storeDoneAction();
    } catch (const std::exception& e) {
        if (widgets::FailureMessage::show(e, QStringLiteral("Date Error Please Retry"))) {
            // Someone else did or changed this action meanwhile: nothing was stored, and the
            // action is shown as they left it.
            attempt([&] { c_.Data1->cancelUpdate(); });
            if (!attempt([&] { c_.Data1->setBookmark(c_.Data1->bookmark()); }))
                attempt([&] { c_.Data1->refresh(); });
            enter(ActionState::Browsing);
            return;
        }
        c_.SSDateCombo1->lineEdit()->setFocus();
        return;
    }
    // Both rows are stored; the lists follow quietly, as a retry would store the action twice.
    refreshList(c_.Data7);
    refreshList(c_.Data9);  // the Actions list shows the action as stored
    rebuildOverdueList(OverdueQuery::Ending::Plain);
    enter(ActionState::Browsing);
    Dialogs::inform(QStringLiteral("History File Updated"));
}

// The due-date rule runs before anything is written; the history row and the scheduled action
// are then committed together, so a failure at any step stores nothing.
void ActionForm::storeDoneAction() {
    DataControl& actions = *c_.Data1;
    if (actions.editMode() != DataControl::EditMode::Edit) actions.edit();
    const QVariant formerNext = actions.field(QStringLiteral("nextdate"));
    store::DueDateRule::apply(*c_.Data13, c_.DBCombo3->text(), c_.text2->text(), actions);

    DoneAction done;
    done.item = c_.DBCombo1->boundValue();
    done.date = c_.text2->boundValue();
    done.results = c_.Text4->boundValue();
    done.actionreqd = c_.DBCombo2->boundValue();
    done.notes = c_.Text5->boundValue();
    done.operative = c_.DBCombo5->boundValue();
    done.actionRow = actions.bookmark();
    done.lastdate = done.date;
    done.nextdate = actions.field(QStringLiteral("nextdate"));
    done.opertemp = done.operative;
    done.actionAsRead = actions.fieldsAsRead();
    try {
        doneStore_->store(done);
    } catch (const std::exception&) {
        attempt([&] { actions.setField(QStringLiteral("nextdate"), formerNext); });
        throw;
    }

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
    c_.Text8->setText(c_.Text3->text());
    c_.updatec->setEnabled(true);
    detailsPending_ = loading_;
    if (loading_) return;
    showItemDetails();
    QVariant item;
    if (attempt([&] { item = c_.Data1->field(QStringLiteral("Item")); })) showItemActions(item);
    refreshList(c_.Data9);
    rebuildOverdueList(OverdueQuery::Ending::Plain);
}

// Each list is rebuilt for the current row's item; without a current row a list's record source
// stays as it was and is only refreshed.
void ActionForm::showItemDetails() {
    detailsPending_ = false;
    QVariant item;
    const bool haveItem = attempt([&] { item = c_.Data1->field(QStringLiteral("Item")); });
    if (haveItem) attempt([&] { c_.Data6->setRecordSource(ItemDetailsSql, {item}); });
    refreshList(c_.Data6);
    if (haveItem) attempt([&] { c_.Data7->setRecordSource(ItemHistorySql, {item}); });
    refreshList(c_.Data7);
}

void ActionForm::showItemActions(const QVariant& item) {
    attempt([&] { c_.Data9->setRecordSource(ItemActionsSql, {item}); });
}

void ActionForm::rebuildOverdueList(OverdueQuery::Ending ending) {
    const QDate today = store::Clock::today();
    attempt([&] { c_.Data10->setRecordSource(OverdueQuery::text(today, ending)); });
    attempt([&] { c_.Data10->refresh(); });
}

void ActionForm::orderItems(const QString& source) {
    attempt([&] {
        c_.Data8->setRecordSource(source);
        c_.Data8->refresh();
    });
}

}  // namespace ostrel::actions
