/*
 * Runs the schedules window: each button turns into a query text that is set on one data control,
 * which the grid shows. The constructor builds the controls and wires them, load() sets the
 * database and shows today's list, and the buttons later replace that list. After each successful
 * refresh the out-of-tolerance marks are read again from the same database.
 */
#include "schedules/SchedulesForm.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "calibration/OutOfToleranceMarks.h"
#include "schedules/DaysAhead.h"
#include "schedules/SchedulesLayout.h"
#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "store/records/DataControl.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/grid/DataGrid.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Handlers.h"
#include "widgets/seams/HelpInvoker.h"

namespace ostrel::schedules {

namespace {
constexpr int Week = 7;
constexpr int Month = 30;  // a month is thirty days, not a calendar month
}  // namespace

SchedulesForm::SchedulesForm(QWidget* parent)
    : Form(formName(), parent),
      c_(SchedulesLayout::build(this)),
      help_(new widgets::HelpInvoker(this)) {
    setWindowTitle(QStringLiteral("Schedule Details"));
    using Order = ScheduleQuery::Order;
    // The button's days and order are captured by value, because the click comes long after this
    // constructor has returned.
    const auto connectList = [this](QPushButton* button, int days, Order order) {
        widgets::Handlers::onClick(button, this, [=, this] { listClicked(days, order); });
    };
    connectList(c_.weekByItemButton, Week, Order::Item);
    connectList(c_.weekByActionButton, Week, Order::Action);
    connectList(c_.weekByDueDateButton, Week, Order::DueDate);
    connectList(c_.monthByItemButton, Month, Order::Item);
    connectList(c_.monthByActionButton, Month, Order::Action);
    connectList(c_.monthByDueDateButton, Month, Order::DueDate);
    widgets::Handlers::onClick(c_.calculateButton, this, [this] { calculateClicked(); });
    widgets::Handlers::onClick(c_.closeButton, this, [this] { closeClicked(); });
    connect(c_.helpAction, &QAction::triggered, help_, &widgets::HelpInvoker::showContents);
    outOfTolerance_ = calibration::OutOfToleranceMarks::install(c_.scheduleGrid, 0);
}

// The database name has to be set before the first list, as both the query and the marks depend on
// it.
void SchedulesForm::load() {
    // The main menu stays open underneath.
    c_.shownList->setDatabaseName(store::ProgramFolder::databasePath());
    showList(ScheduleQuery::dueOn(store::Clock::today()));
}

// The source is set before the refresh that reads it, and the marks come last; an engine error at
// any step skips the rest and is reported by the data control.
void SchedulesForm::showList(const QString& sql) {
    try {
        c_.shownList->setRecordSource(sql);
        c_.shownList->refresh();
        outOfTolerance_->readFrom(c_.shownList->databaseName());
    } catch (const store::EngineError& error) {
        c_.shownList->reportError(error);
    }
}

void SchedulesForm::listClicked(int days, ScheduleQuery::Order order) {
    showList(ScheduleQuery::dueBy(store::Clock::today().addDays(days), order));
}

// Goes its own way rather than through showList(), so that an engine error gets this button's
// message. From 10 May, "2.5" leads to 12 May and "-0.5" to 9 May, since the days are rounded
// down; a text without a leading number lists what is due by today.
void SchedulesForm::calculateClicked() {
    const QDate today = store::Clock::today();
    const auto days = DaysAhead::read(c_.daysAheadBox->text());
    // A number that could not be read and a day out of range both end as an empty day, so one
    // check covers them.
    const auto day = days ? DaysAhead::after(today, *days) : std::nullopt;
    if (!day) {  // the list shown stays
        widgets::Dialogs::inform(QStringLiteral("Number Too High"));
        return;
    }
    try {
        c_.shownList->setRecordSource(ScheduleQuery::dueBy(*day, ScheduleQuery::Order::Item));
        c_.shownList->refresh();
        outOfTolerance_->readFrom(c_.shownList->databaseName());
    } catch (const store::EngineError&) {
        widgets::Dialogs::inform(QStringLiteral("Number Too High"));
    }
}

void SchedulesForm::closeClicked() {
    widgets::FormRegistry::instance().close(formName());
}

}  // namespace ostrel::schedules
