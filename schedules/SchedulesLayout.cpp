#include "schedules/SchedulesLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/records/DataControl.h"
#include "widgets/form/Banner.h"
#include "widgets/bound/DataControls.h"
#include "widgets/grid/DataGrid.h"
#include "widgets/form/Form.h"
#include "widgets/form/HelpMenuBar.h"

namespace ostrel::schedules {

namespace {

constexpr int ListButtonWidth = 150;
constexpr int ButtonWidth = 100;
constexpr int DaysBoxWidth = 70;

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

QLabel* label(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, int width) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFixedWidth(width);
    return b;
}

}  // namespace

SchedulesControls SchedulesLayout::build(widgets::Form* form) {
    SchedulesControls c;
    c.Data1 =
        widgets::DataControls::make(form, QStringLiteral("Data1"), store::DataControl::Mode::Query,
                                    {}, widgets::DataControls::Navigator::Hidden);

    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 8);
    outer->setSpacing(8);

    c.helpc = widgets::HelpMenuBar(form, outer).help();

    c.Label3 =
        widgets::Banner::make(form, QStringLiteral("Label3"), QStringLiteral("Ostrel Schedules"),
                              {widgets::Banner::Face::SerifItalic, 24, 56});
    outer->addWidget(c.Label3);

    // The grid edits cells in place; it neither adds nor deletes rows.
    c.DBGrid1 = new widgets::DataGrid(QStringLiteral("DBGrid1"), form);
    c.DBGrid1->bindTo(c.Data1, Columns);
    c.DBGrid1->setRights(true, false, false);
    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(8, 0, 8, 0);
    gridRow->addWidget(c.DBGrid1);
    outer->addLayout(gridRow, 1);

    // The list buttons in two rows on the left.
    c.weeklybyitem = button(form, "weeklybyitem", "Weekly by Item", ListButtonWidth);
    c.weeklybyaction = button(form, "weeklybyaction", "Weekly by Action", ListButtonWidth);
    c.weeklyduedate = button(form, "weeklyduedate", "Weekly by Due Date", ListButtonWidth);
    c.monthbyitem = button(form, "monthbyitem", "Monthly by Item", ListButtonWidth);
    c.monthlybyaction = button(form, "monthlybyaction", "Monthly by Action", ListButtonWidth);
    c.monthlyduedate = button(form, "monthlyduedate", "Monthly by Due Date", ListButtonWidth);
    auto* lists = new QGridLayout;
    lists->setSpacing(6);
    lists->addWidget(c.weeklybyitem, 0, 0);
    lists->addWidget(c.weeklybyaction, 0, 1);
    lists->addWidget(c.weeklyduedate, 0, 2);
    lists->addWidget(c.monthbyitem, 1, 0);
    lists->addWidget(c.monthlybyaction, 1, 1);
    lists->addWidget(c.monthlyduedate, 1, 2);

    // On the right: the number of days with its labels, then Calculate and Close.
    c.Label1 = label(form, "Label1", "Action Req'd in >");
    c.Label2 = label(form, "Label2", "Days Time ");
    c.Text1 = new QLineEdit(QStringLiteral("0"), form);
    c.Text1->setObjectName(QStringLiteral("Text1"));
    c.Text1->setFixedWidth(DaysBoxWidth);
    QPalette grey = c.Text1->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    c.Text1->setPalette(grey);
    c.updatec = button(form, "updatec", "Calculate", ButtonWidth);
    c.closec = button(form, "closec", "&Close", ButtonWidth);
    auto* days = new QGridLayout;
    days->setHorizontalSpacing(6);
    days->setVerticalSpacing(6);
    days->addWidget(c.Label1, 0, 0, Qt::AlignRight);
    days->addWidget(c.Text1, 0, 1);
    days->addWidget(c.Label2, 1, 0, Qt::AlignRight);
    days->addWidget(c.updatec, 0, 2);
    days->addWidget(c.closec, 0, 3);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addLayout(lists);
    bottom->addStretch(1);
    bottom->addLayout(days);
    outer->addLayout(bottom);
    return c;
}

}  // namespace ostrel::schedules
