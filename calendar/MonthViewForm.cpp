/*
 * Builds the month window once and then refills it for whichever month is asked for. The
 * constructor makes the 42 day cells and keeps their labels and lists in cell order; load, the
 * month buttons and the keys all go through showMonth. That sets days_, reads the actions due
 * within the grid and hands them to fill, which redraws the cells by way of days_. Each entry
 * carries its action's key, and openAction uses it to open the action form on that row.
 */
#include "calendar/MonthViewForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "calendar/CalendarObjectNames.h"
#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/RegisterOpener.h"
#include "store/reminders/DueActions.h"
#include "widgets/form/Banner.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::calendar {

namespace {

using Names = CalendarObjectNames;

constexpr int ActionRole = Qt::UserRole;  // an entry's action row key
const QColor OverdueColour = Qt::red;     // as the overdue list shows its actions
const QColor OtherMonth(0xf0, 0xf0, 0xf0);

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// days_ starts at today so that the weekday headings can be worked out; the caption, the day
// numbers and the entries stay empty until showMonth runs.
MonthViewForm::MonthViewForm(QWidget* parent)
    : Form(formName(), parent), days_(store::Clock::today()) {
    // With CustomizeWindowHint only the hints named here apply, so the title bar has no close box
    // and the Close button does that work.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Month View"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(widgets::Banner::make(this, QStringLiteral("monthBanner"),
                                           QStringLiteral("Ostrel Month View"),
                                           {widgets::Banner::Face::SerifItalic, 24, 56}));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 4);
    bar->setSpacing(8);
    auto* previous = button(this, Names::PreviousMonth, QStringLiteral("< &Previous"));
    auto* next = button(this, Names::NextMonth, QStringLiteral("&Next >"));
    auto* thisMonth = button(this, Names::ThisMonth, QStringLiteral("&This Month"));
    auto* close = button(this, Names::CloseButton, QStringLiteral("&Close"));
    caption_ = new QLabel(this);
    caption_->setObjectName(QLatin1String(Names::MonthCaption));
    QFont big = caption_->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    caption_->setFont(big);
    caption_->setAlignment(Qt::AlignCenter);
    bar->addWidget(previous);
    bar->addWidget(thisMonth);
    bar->addWidget(next);
    bar->addWidget(caption_, 1);
    bar->addWidget(close);
    outer->addLayout(bar);

    auto* gridHolder = new QWidget(this);
    gridHolder->setObjectName(QLatin1String(Names::DayGrid));
    auto* grid = new QGridLayout(gridHolder);
    grid->setContentsMargins(12, 4, 12, 12);
    grid->setSpacing(4);
    const QLocale locale;
    for (int column = 0; column < 7; ++column) {
        auto* head =
            new QLabel(locale.dayName(days_.weekday(column), QLocale::LongFormat), gridHolder);
        head->setAlignment(Qt::AlignCenter);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        grid->addWidget(head, 0, column);
        grid->setColumnStretch(column, 1);
    }
    for (int cell = 0; cell < MonthDays::Days; ++cell) {
        auto* box = new QWidget(gridHolder);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(1);
        auto* number = new QLabel(box);
        number->setContentsMargins(4, 1, 4, 1);
        auto* list = new QListWidget(box);
        list->setObjectName(QLatin1String(Names::DayList) + QString::number(cell));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setTextElideMode(Qt::ElideRight);
        number->setBuddy(list);
        v->addWidget(number);
        v->addWidget(list, 1);
        // Row 0 holds the weekday headings, so cell 9 goes to row 2, column 2.
        grid->addWidget(box, 1 + cell / 7, cell % 7);
        // fill finds a day's label and list by cell number, so both vectors must grow in this
        // order, once for each cell.
        dayNumbers_.push_back(number);
        dayLists_.push_back(list);
        connect(list, &QListWidget::itemActivated, this, &MonthViewForm::openAction);
    }
    for (int row = 1; row <= MonthDays::Weeks; ++row) grid->setRowStretch(row, 1);
    outer->addWidget(gridHolder, 1);

    widgets::Handlers::onClick(previous, this, [this] { showMonth(month().addMonths(-1)); });
    widgets::Handlers::onClick(next, this, [this] { showMonth(month().addMonths(1)); });
    widgets::Handlers::onClick(thisMonth, this, [this] { showMonth(store::Clock::today()); });
    widgets::Handlers::onClick(close, this,
                               [] { widgets::FormRegistry::instance().close(formName()); });
}

void MonthViewForm::load() {
    showMonth(store::Clock::today());
}

// days_ has to change first: the caption, the span read and fill's placing of the actions all rest
// on it. Any day of the month will do, as MonthDays goes back to the first.
void MonthViewForm::showMonth(const QDate& anyDay) {
    days_ = MonthDays(anyDay);
    caption_->setText(QLocale().standaloneMonthName(days_.month().month()) + QLatin1Char(' ') +
                      QString::number(days_.month().year()));
    try {
        store::Connection db = store::RegisterOpener::open(store::ProgramFolder::databasePath(),
                                                           store::Connection::Access::ReadOnly);
        // The span is the whole grid, so the days of the neighbouring months list their actions
        // too.
        fill(store::DueActions::between(db, days_.first(), days_.last(), store::Clock::today()));
    } catch (const store::EngineError& e) {
        // After a failed read the new month is still drawn, with empty lists, before the message
        // comes up; otherwise the old month's actions would stand under the new caption.
        fill({});
        widgets::Dialogs::inform(e.text());
    }
}

// The cells are reused from month to month, so the first pass sets or clears the marks on all of
// them, and only then are the actions added.
void MonthViewForm::fill(const std::vector<store::DueAction>& actions) {
    const QDate today = store::Clock::today();
    for (int cell = 0; cell < MonthDays::Days; ++cell) {
        const QDate day = days_.day(cell);
        QLabel* number = dayNumbers_[size_t(cell)];
        number->setText(QString::number(day.day()));
        QFont f = number->font();
        f.setBold(day == today);
        number->setFont(f);
        // Today is tested first, so it keeps its highlight even in a cell that belongs to a
        // neighbouring month.
        number->setStyleSheet(day == today ? QStringLiteral("color: white; background: #000080;")
                              : days_.inMonth(day) ? QString()
                                                   : QStringLiteral("color: grey;"));
        QListWidget* list = dayLists_[size_t(cell)];
        list->clear();
        QPalette p = list->palette();
        p.setColor(QPalette::Base, days_.inMonth(day) ? QColor(Qt::white) : OtherMonth);
        list->setPalette(p);
        list->setAccessibleName(QLocale().toString(day, QLocale::LongFormat));
    }
    for (const store::DueAction& a : actions) {
        const int cell = days_.cell(a.due);
        // An action due outside the grid is skipped, since its cell number would index outside the
        // vectors.
        if (cell < 0 || cell >= MonthDays::Days) continue;
        auto* item = new QListWidgetItem(a.item + QStringLiteral(": ") + a.action);
        item->setData(ActionRole, a.id);
        // One arg call fills all four places at once, so a %1 inside an item's own text isn't
        // taken for a placeholder.
        item->setToolTip(QStringLiteral("%1: %2\nResponsibility: %3\nMethod: %4")
                             .arg(a.item, a.action, a.operative, a.method));
        if (a.overdue()) item->setForeground(OverdueColour);
        dayLists_[size_t(cell)]->addItem(item);
    }
}

// Home counts only with Ctrl held; alone it goes on to the base class, like the keys not named
// here. A key reaches the form from a focused list only if the list has not taken it.
void MonthViewForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageUp:
            showMonth(month().addMonths(-1));
            return;
        case Qt::Key_PageDown:
            showMonth(month().addMonths(1));
            return;
        case Qt::Key_Home:
            if (event->modifiers() & Qt::ControlModifier) {
                showMonth(store::Clock::today());
                return;
            }
            break;
        default:
            break;
    }
    Form::keyPressEvent(event);
}

// The key that fill stored under ActionRole picks the row; if the registry gives no form, nothing
// more happens.
void MonthViewForm::openAction(QListWidgetItem* item) {
    const qint64 id = item->data(ActionRole).toLongLong();
    widgets::Form* form = widgets::FormRegistry::instance().show(QStringLiteral("ostform"));
    if (form) form->showRow(QStringLiteral("ostreltable"), id);
}

}  // namespace ostrel::calendar
