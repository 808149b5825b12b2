#include "actions/ActionLayout.h"

#include <QButtonGroup>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <iterator>

#include "store/records/DataControl.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/DataControls.h"
#include "widgets/grid/DataGrid.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/FieldLabel.h"
#include "widgets/form/Form.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/form/HelpMenuBar.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/bound/RecordNavigator.h"

namespace ostrel::actions {

namespace {

using store::DataControl;
using widgets::DataGrid;

constexpr int CanvasWidth = 1180;
constexpr int CanvasHeight = 740;
constexpr int RowHeight = 24;

// Labels of the entry fields: blue, right-aligned, bordered.
QLabel* fieldLabel(QWidget* parent, const QString& name, const QString& text, QRect place) {
    using widgets::FieldLabel;
    QLabel* label =
        FieldLabel::make(parent, name, text, FieldLabel::Weight::Normal, FieldLabel::Border::Line);
    label->setGeometry(place);
    return label;
}

QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect place) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}

widgets::OptionButton* option(QWidget* parent, const QString& name, const QString& caption,
                              QRect place) {
    auto* o = new widgets::OptionButton(caption, parent);
    o->setObjectName(name);
    o->setGeometry(place);
    return o;
}

template <typename T>
T* placed(T* widget, QRect place) {
    widget->setGeometry(place);
    return widget;
}

const QList<DataGrid::Column> itemColumns = {
    {QStringLiteral("Item"), QStringLiteral("item")},
    {QStringLiteral("Description"), QStringLiteral("description")},
    {QStringLiteral("Group"), QStringLiteral("group")},
    {QStringLiteral("Location"), QStringLiteral("location")},
    {QStringLiteral("Date Purchased"), QStringLiteral("datepurchased")},
    {QStringLiteral("Serial No."), QStringLiteral("serialno")},
    {QStringLiteral("Department"), QStringLiteral("department")},
    {QStringLiteral("Status"), QStringLiteral("status")},
    {QStringLiteral("Supplier"), QStringLiteral("supplier")},
};

void buildDataControls(ActionControls& c, QObject* form) {
    using M = DataControl::Mode;
    const auto dataControl = [form](const char* name, M mode, const char* source) {
        return widgets::DataControls::make(form, QString::fromLatin1(name), mode,
                                           QString::fromLatin1(source));
    };
    c.Data1 = dataControl("Data1", M::Table, "ostreltable");
    c.Data2 = dataControl("Data2", M::Query, "itemtable");
    c.Data3 = dataControl("Data3", M::Query, "actiontable");
    c.Data4 = dataControl("Data4", M::Query, "periodtable");
    c.Data5 = dataControl("Data5", M::Query, "operativetable");
    c.Data6 = dataControl("Data6", M::Query, "itemtable");
    c.Data7 = dataControl("Data7", M::Query, "historytable");
    c.Data8 = dataControl("Data8", M::Query, "itemtable");
    c.Data9 = dataControl("Data9", M::Query, "ostreltable");
    c.Data10 = dataControl("Data10", M::Query, "ostreltable");
    c.Data11 = dataControl("Data11", M::Query, "grouptable");
    c.Data12 = dataControl("Data12", M::Query, "methods");
    c.Data13 = dataControl("Data13", M::Table, "periodtable");
}

void buildUpperFrame(ActionControls& c, QWidget* canvas) {
    auto* frame = placed(new QFrame(canvas), {5, 5, 1170, 290});
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::StyledPanel);

    // Left column.
    auto row = [](int x, int i, int w) { return QRect(x, 12 + i * 32, w, RowHeight); };
    fieldLabel(frame, "Label1", "Item Ref:", row(10, 0, 110));
    c.DBCombo1 = placed(new widgets::LookupCombo("DBCombo1", frame), row(125, 0, 330));
    fieldLabel(frame, "Label2", "Action:", row(10, 1, 110));
    c.DBCombo2 = placed(new widgets::LookupCombo("DBCombo2", frame), row(125, 1, 330));
    fieldLabel(frame, "Label3", "Method:", row(10, 2, 110));
    c.DBCombo7 = placed(new widgets::LookupCombo("DBCombo7", frame), row(125, 2, 330));

    // Right column.
    fieldLabel(frame, "Label4", "Frequency:", row(600, 0, 135));
    c.DBCombo3 = placed(new widgets::LookupCombo("DBCombo3", frame), row(740, 0, 250));
    fieldLabel(frame, "Label5", "Responsibility:", row(600, 1, 135));
    c.DBCombo4 = placed(new widgets::LookupCombo("DBCombo4", frame), row(740, 1, 250));
    fieldLabel(frame, "Label6", "Action Date:", row(600, 2, 135));
    c.text2 = placed(new widgets::DatePicker("text2", frame), row(740, 2, 160));
    fieldLabel(frame, "Label8", "Next Action Date:", row(600, 3, 135));
    c.Text3 = placed(new widgets::BoundTextBox("Text3", frame), row(740, 3, 160));

    // Under the left column: the Index options and, beside them, the overdue list.
    auto* index = placed(new QGroupBox("Index", frame), {10, 112, 110, 165});
    index->setObjectName("Frame3");
    c.op1 = option(index, "op1", "Item", {12, 28, 90, 24});
    c.op2 = option(index, "op2", "Action", {12, 62, 90, 24});
    c.op3 = option(index, "op3", "Resp", {12, 96, 90, 24});
    auto* options = new QButtonGroup(index);  // exclusive; none is marked until one is clicked
    options->setObjectName("IndexOptions");
    for (QRadioButton* o : {c.op1, c.op2, c.op3}) options->addButton(o);

    auto* overdueCaption = textLabel(frame, "OverdueCaption", "OVERDUE", {130, 112, 440, 20});
    overdueCaption->setAlignment(Qt::AlignCenter);
    overdueCaption->setFrameShape(QFrame::Box);
    QPalette red = overdueCaption->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    overdueCaption->setPalette(red);
    c.DBGrid5 = placed(new DataGrid("DBGrid5", frame), {130, 132, 440, 145});
    QPalette redOnWhite = c.DBGrid5->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        redOnWhite.setColor(group, QPalette::Text, Qt::red);
        redOnWhite.setColor(group, QPalette::Base, Qt::white);
    }
    c.DBGrid5->setPalette(redOnWhite);

    // Under the right column: the Data Navigator.
    auto* nav = placed(new QGroupBox("Data Navigator", frame), {600, 145, 560, 132});
    nav->setObjectName("Frame2");
    c.newc = button(nav, "newc", "&Add", {10, 28, 80, 32});
    c.editc = button(nav, "editc", "&Edit", {95, 28, 80, 32});
    c.findc = button(nav, "findc", "&Find", {180, 28, 80, 32});
    c.navigator = placed(new widgets::RecordNavigator(c.Data1, nav), {270, 28, 280, 32});
    c.navigator->setCaption(QStringLiteral("Scheduled Actions"));
    c.savec = button(nav, "savec", "&Save", {10, 80, 80, 32});
    c.upd = button(nav, "upd", "&Update", {95, 80, 80, 32});
    c.deletec = button(nav, "deletec", "&Del", {180, 80, 80, 32});
    c.exitc = button(nav, "exitc", "&Close", {265, 80, 80, 32});
}

QLabel* pageLabel(QWidget* page, const QString& labelName, const QString& labelText) {
    return textLabel(page, labelName, labelText, {10, 8, 1100, 20});
}

// The style reads its icons from image files: the Do Action icon is read once per run.
const QIcon& applyIcon(const QWidget* widget) {
    static const QIcon* const icon =
        new QIcon(widget->style()->standardIcon(QStyle::SP_DialogApplyButton));
    return *icon;
}

void buildUpdateTab(ActionControls& c, QWidget* page) {
    auto row = [](int i, int x, int w) { return QRect(x, 14 + i * 34, w, RowHeight); };
    fieldLabel(page, "Label9", "Due Date:", row(0, 10, 110));
    c.Text8 = placed(new QLineEdit(page), row(0, 125, 160));
    c.Text8->setObjectName("Text8");
    fieldLabel(page, "Label10", "Actual Date:", row(1, 10, 110));
    c.SSDateCombo1 = placed(new widgets::DatePicker("SSDateCombo1", page), row(1, 125, 160));
    fieldLabel(page, "Label11", "Results:", row(2, 10, 110));
    c.Text4 = placed(new widgets::BoundTextBox("Text4", page), row(2, 125, 1025));
    fieldLabel(page, "Label12", "Notes:", row(3, 10, 110));
    c.Text5 = placed(new widgets::BoundTextBox("Text5", page), row(3, 125, 1025));
    fieldLabel(page, "Label13", "Action By:", row(4, 10, 110));
    c.DBCombo5 = placed(new widgets::LookupCombo("DBCombo5", page), row(4, 125, 250));

    // One button place, under the Notes line at the right.
    const QRect place(1000, 150, 150, 40);
    QFont bold = page->font();
    bold.setBold(true);
    c.addhis = button(page, "addhis", "Do Action", place);
    c.addhis->setFont(bold);
    c.addhis->setIcon(applyIcon(page));
    c.updatec = button(page, "updatec", "Update", place);
    c.updatec->setFont(bold);

    auto* note = textLabel(
        page, "Label7",
        "Use this option to update existing actions by clicking on the 'Do Action' button and "
        "fill out the boxes. When complete, click on the 'Update' button to store the entry. "
        "This updates the Dates and adds an entry into the history records.",
        {10, 330, 1140, 48});
    note->setWordWrap(true);
}

const QRect GridPlace(10, 32, 1140, 330);

// A browser page of one read-only grid under its label.
DataGrid* listPage(QWidget* page, const char* labelName, const char* labelText,
                   const char* gridName, QRect place, DataControl* source,
                   const QList<DataGrid::Column>& columns) {
    pageLabel(page, labelName, labelText);
    auto* grid = placed(new DataGrid(gridName, page), place);
    grid->bindTo(source, columns);
    grid->setRights(false, false, false);
    return grid;
}

void fillItemDetails(ActionControls& c, QWidget* page) {
    c.DBGrid1 = listPage(page, "Label17", "Below is the full Item description", "DBGrid1",
                         GridPlace, c.Data6, itemColumns);
}

void fillAllItems(ActionControls& c, QWidget* page) {
    c.DBGrid2 = listPage(
        page, "Label16", "Below is a list of all Items sorted by the appropriate selection below",
        "DBGrid2", {10, 32, 1140, 300}, c.Data8,
        itemColumns + QList<DataGrid::Column>{{"User 1", "user1"}, {"User 2", "user2"}});
    auto order = [page](const char* name, const char* caption, int i) {
        return button(page, name, caption, {10 + i * 160, 340, 150, 32});
    };
    c.orderitemc = order("orderitemc", "Order by Item", 0);
    c.ordergroupc = order("ordergroupc", "Order by Group", 1);
    c.locationc = order("locationc", "Order by Location", 2);
    c.bydepc = order("bydepc", "Order by Dept.", 3);
    c.user1c = order("user1c", "Order by user1", 4);
    c.user2c = order("user2c", "Order by user2", 5);
}

void fillNotes(ActionControls& c, QWidget* page) {
    c.Text6 = placed(new widgets::BoundMemo("Text6", page), {5, 5, 1155, 395});
    c.Text6->bindTo(c.Data1, "comments");
}

void fillHistory(ActionControls& c, QWidget* page) {
    c.DBGrid3 =
        listPage(page, "Label15", "Below is a list of all transactions entered for the above item",
                 "DBGrid3", GridPlace, c.Data7,
                 {{"Item", "item"},
                  {"Action Required", "actionreqd"},
                  {"Date", "date"},
                  {"Operative/Responsibility", "operative"},
                  {"results", "results"},
                  {"Notes", "notes"}});
    c.DBGrid3->setRights(true, true, false);
}

void fillActions(ActionControls& c, QWidget* page) {
    c.DBGrid4 = listPage(page, "Label14",
                         "Below is a list of all actions required for the above displayed item",
                         "DBGrid4", GridPlace, c.Data9,
                         {{"Action Required", "actionreqd"},
                          {"Operative/Responsibility", "operative"},
                          {"Method", "method"},
                          {"Period", "period"},
                          {"Date Last Action", "lastdate"},
                          {"Due Date", "nextdate"}});
    c.DBGrid4->setRights(true, false, false);
}

// The item browser's pages, in tab order. Only the Update page is built with the window; the
// others are built when first shown (or first asked for), as their grids cost most of the window.
struct Page {
    const char* caption;
    void (*fill)(ActionControls&, QWidget*);  // none for the Update page
};
const Page pages[] = {
    {"Item Details", fillItemDetails},
    {"List all items", fillAllItems},
    {"Update", nullptr},
    {"Notes", fillNotes},
    {"History Details", fillHistory},
    {"Actions", fillActions},
};

void buildBrowser(ActionControls& c, QWidget* canvas) {
    c.listacc = placed(new QTabWidget(canvas), {5, 300, 1170, 435});
    c.listacc->setObjectName("listacc");
    QWidget* update = nullptr;
    for (const Page& p : pages) {
        auto* page = new QWidget;
        page->setObjectName(p.caption);
        c.listacc->addTab(page, p.caption);
        if (!p.fill) update = page;
    }
    buildUpdateTab(c, update);
    c.listacc->setCurrentWidget(update);
}

void bindControls(ActionControls& c) {
    c.DBCombo1->bindTo(c.Data1, "item");
    c.DBCombo1->setListSource(c.Data2, "item");
    c.DBCombo1->setTypingAllowed(true);
    c.DBCombo2->bindTo(c.Data1, "actionreqd");
    c.DBCombo2->setListSource(c.Data3, "action");
    c.DBCombo2->setTypingAllowed(false);
    c.DBCombo7->bindTo(c.Data1, "method");
    c.DBCombo7->setListSource(c.Data12, "method");
    c.DBCombo7->setTypingAllowed(true);
    c.DBCombo3->bindTo(c.Data1, "period");
    c.DBCombo3->setListSource(c.Data4, "period");
    c.DBCombo3->setTypingAllowed(true);
    c.DBCombo4->bindTo(c.Data1, "operative");
    c.DBCombo4->setListSource(c.Data5, "operative");
    c.DBCombo4->setTypingAllowed(true);
    // Both pickers hold lastdate; the Action Date picker is bound last so that, where both go
    // into a row, the date the user entered in the upper frame is the one kept.
    c.SSDateCombo1->bindTo(c.Data1, "lastdate");
    c.text2->bindTo(c.Data1, "lastdate");
    c.Text3->bindTo(c.Data1, "nextdate");
    c.Text4->bindTo(c.Data1, "results", 100);
    c.Text5->bindTo(c.Data1, "notes", 100);
    c.DBCombo5->bindTo(c.Data1, "opertemp");
    c.DBCombo5->setListSource(c.Data5, "operative");
    c.DBCombo5->setTypingAllowed(false);

    c.DBGrid5->bindTo(c.Data10, {{"Item", "item"}, {"Action", "actionreqd"}});
    c.DBGrid5->setRights(false, false, false);
    c.DBGrid5->setHeadersVisible(false);
    c.DBGrid5->setColumnWidth(0, 200);
    c.DBGrid5->horizontalHeader()->setStretchLastSection(true);
}

}  // namespace

ActionControls ActionLayout::build(widgets::Form& form) {
    ActionControls c;
    buildDataControls(c, &form);

    auto* outer = new QVBoxLayout(&form);
    outer->setContentsMargins(0, 0, 0, 0);
    const widgets::HelpMenuBar menuBar(&form, outer);
    QMenuBar* menu = menuBar.bar();
    menu->setObjectName("MenuBar");
    c.helpc = menuBar.help();

    auto* scroll = new QScrollArea(&form);
    scroll->setObjectName("Canvas");
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget;
    canvas->setObjectName("FormArea");
    canvas->setFixedSize(CanvasWidth, CanvasHeight);
    scroll->setWidget(canvas);  // not resizable: the canvas keeps its size, the window scrolls
    outer->addWidget(scroll);
    // Restored, the window shows the whole canvas; maximised it is simply larger.
    form.resize(CanvasWidth + 4, CanvasHeight + menu->sizeHint().height() + 4);

    buildUpperFrame(c, canvas);
    buildBrowser(c, canvas);
    bindControls(c);
    c.CommonDialog1 = new widgets::HelpInvoker(&form);
    return c;
}

bool ActionLayout::fillPage(ActionControls& c, int index) {
    if (index < 0 || index >= int(std::size(pages)) || !pages[index].fill) return false;
    QWidget* page = c.listacc->widget(index);
    if (!page->children().isEmpty()) return false;  // filled already
    pages[index].fill(c, page);
    // A page filled while on the screen shows its new controls itself.
    if (page->isVisible())
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->show();
    return true;
}

}  // namespace ostrel::actions
