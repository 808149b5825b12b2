/*
 * Builds the schedules window from top to bottom: help menu, banner, grid, then a bottom row with
 * the list buttons on the left and the days box with its buttons on the right. It creates the
 * widgets, names them and places them, and returns pointers to those the form needs; apart from
 * the calendar buttons, which bring their own handlers, the clicks are connected by the form. The
 * data control is made first because the grid is bound to it.
 */
#include "schedules/SchedulesLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "schedules/CalendarButtons.h"
#include "schedules/SchedulesObjectNames.h"
#include "store/records/DataControl.h"
#include "widgets/bound/DataControls.h"
#include "widgets/form/Banner.h"
#include "widgets/form/Form.h"
#include "widgets/form/HelpMenuBar.h"
#include "widgets/form/ReadableColours.h"
#include "widgets/grid/DataGrid.h"

namespace ostrel::schedules {

namespace {

using Names = SchedulesObjectNames;

// Fixed widths, so that buttons of one group line up whatever their captions.
constexpr int ListButtonWidth = 150;
constexpr int ButtonWidth = 100;
constexpr int DaysBoxWidth = 70;

// Heading and field of each grid column. The fields item, actionreqd and nextdate also stand in
// the texts of ScheduleQuery, so a renamed field has to change in both places.
const QList<widgets::DataGrid::Column> Columns = {
    {QStringLiteral("Item"), QStringLiteral("item")},
    {QStringLiteral("Action Required"), QStringLiteral("actionreqd")},
    {QStringLiteral("Responsibility"), QStringLiteral("operative")},
    {QStringLiteral("Method"), QStringLiteral("method")},
    {QStringLiteral("Period"), QStringLiteral("period")},
    {QStringLiteral("Date of Last Action"), QStringLiteral("lastdate")},
    {QStringLiteral("Date of Next Action"), QStringLiteral("nextdate")},
    {QStringLiteral("Last Action Results"), QStringLiteral("results")},
    {QStringLiteral("Last Action Notes"), QStringLiteral("notes")},
    {QStringLiteral("Last Action By"), QStringLiteral("opertemp")},
};

// Captions and names are read as Latin-1, so a character outside it cannot be passed here.
QLabel* label(QWidget* parent, const char* name, const char* text) {
    auto* caption = new QLabel(QString::fromLatin1(text), parent);
    caption->setObjectName(QString::fromLatin1(name));
    return caption;
}

// Auto-default is off so that Enter, pressed in a field of a dialog, does not press one of these
// buttons.
QPushButton* button(QWidget* parent, const char* name, const char* caption, int width) {
    auto* pushButton = new QPushButton(QString::fromLatin1(caption), parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    pushButton->setAutoDefault(false);
    pushButton->setFixedWidth(width);
    return pushButton;
}

}  // namespace

SchedulesControls SchedulesLayout::build(widgets::Form* form) {
    SchedulesControls c;
    c.shownList = widgets::DataControls::make(form, QString::fromLatin1(Names::ShownList),
                                              store::DataControl::Mode::Query, {},
                                              widgets::DataControls::Navigator::Hidden);

    // Passing the form makes this its layout. The side margins are zero to let the banner run the
    // full width; the grid and the bottom row bring their own 8 pixels.
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 8);
    outer->setSpacing(8);

    // A vertical layout stacks things in the order they are added, so the menu is handed the
    // layout before the banner and the grid.
    c.helpAction = widgets::HelpMenuBar(form, outer).help();

    c.banner = widgets::Banner::make(form, QString::fromLatin1(Names::Banner),
                                     QStringLiteral("Ostrel Schedules"),
                                     {widgets::Banner::Face::SerifItalic, 24, 56});
    outer->addWidget(c.banner);

    // The grid edits cells in place; it neither adds nor deletes rows.
    c.scheduleGrid = new widgets::DataGrid(QString::fromLatin1(Names::ScheduleGrid), form);
    c.scheduleGrid->bindTo(c.shownList, Columns);
    c.scheduleGrid->setRights(true, false, false);
    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(8, 0, 8, 0);
    gridRow->addWidget(c.scheduleGrid);
    // The stretch of 1 gives the grid all the spare height when the window grows; the banner and
    // the buttons have none.
    outer->addLayout(gridRow, 1);

    // The list buttons in two rows on the left.
    c.weekByItemButton = button(form, Names::WeekByItemButton, "Weekly by Item", ListButtonWidth);
    c.weekByActionButton =
        button(form, Names::WeekByActionButton, "Weekly by Action", ListButtonWidth);
    c.weekByDueDateButton =
        button(form, Names::WeekByDueDateButton, "Weekly by Due Date", ListButtonWidth);
    c.monthByItemButton =
        button(form, Names::MonthByItemButton, "Monthly by Item", ListButtonWidth);
    c.monthByActionButton =
        button(form, Names::MonthByActionButton, "Monthly by Action", ListButtonWidth);
    c.monthByDueDateButton =
        button(form, Names::MonthByDueDateButton, "Monthly by Due Date", ListButtonWidth);
    // The row is the period and the column the order: weeks above months, with Item, Action and
    // Due Date beneath each other.
    auto* lists = new QGridLayout;
    lists->setSpacing(6);
    lists->addWidget(c.weekByItemButton, 0, 0);
    lists->addWidget(c.weekByActionButton, 0, 1);
    lists->addWidget(c.weekByDueDateButton, 0, 2);
    lists->addWidget(c.monthByItemButton, 1, 0);
    lists->addWidget(c.monthByActionButton, 1, 1);
    lists->addWidget(c.monthByDueDateButton, 1, 2);

    // On the right: the number of days with its labels, then Calculate and Close.
    c.daysAheadLabel = label(form, Names::DaysAheadLabel, "Action Req'd in >");
    c.daysUnitLabel = label(form, Names::DaysUnitLabel, "Days Time ");
    // With the initial 0, Calculate lists what is due by today. Qt's tab order follows creation
    // unless set otherwise, so the box comes after the list buttons and before Calculate and
    // Close.
    c.daysAheadBox = new QLineEdit(QStringLiteral("0"), form);
    c.daysAheadBox->setObjectName(QString::fromLatin1(Names::DaysAheadBox));
    c.daysAheadBox->setFixedWidth(DaysBoxWidth);
    // The label before the box names it to assistive technology; its caption has no access key.
    c.daysAheadLabel->setBuddy(c.daysAheadBox);
    // palette() gives a copy: only the field's background is changed in it, and nothing shows
    // until it is set back on the box.
    QPalette grey = c.daysAheadBox->palette();
    grey.setColor(QPalette::Base,
                  widgets::ReadableColours::background(grey, QColor(192, 192, 192), 140));
    c.daysAheadBox->setPalette(grey);
    c.calculateButton = button(form, Names::CalculateButton, "Calculate", ButtonWidth);
    c.closeButton = button(form, Names::CloseButton, "&Close", ButtonWidth);
    // Row 0 holds the label, the box, Calculate and Close; row 1 has the unit label under the
    // first label and nothing under the box.
    auto* days = new QGridLayout;
    days->setHorizontalSpacing(6);
    days->setVerticalSpacing(6);
    days->addWidget(c.daysAheadLabel, 0, 0, Qt::AlignRight);
    days->addWidget(c.daysAheadBox, 0, 1);
    days->addWidget(c.daysUnitLabel, 1, 0, Qt::AlignRight);
    days->addWidget(c.calculateButton, 0, 2);
    days->addWidget(c.closeButton, 0, 3);
    // Starting at row 1, column 2, the two calendar buttons land under Calculate and Close, in
    // cells that must stay free for them.
    CalendarButtons::add(form, days, 1, 2);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addLayout(lists);
    // The stretch takes the spare width, keeping the list buttons at the left edge and the days at
    // the right.
    bottom->addStretch(1);
    bottom->addLayout(days);
    outer->addLayout(bottom);
    return c;
}

}  // namespace ostrel::schedules
