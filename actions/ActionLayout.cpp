/*
 * Creates the action window's data controls and widgets, binds them to each other and hands the
 * pointers back in one ActionControls. build() works in a fixed order: the data controls come
 * first because the navigator and the bindings take pointers to them, then the upper frame, the
 * item browser with its Update page, and last the bindings, which need the controls of both. The
 * other browser pages start as empty widgets. fillPage() later looks up a page's function by tab
 * index and lets it create and bind that page's controls, storing them in the same ActionControls.
 * Until then the pointers for that page's controls have not been set by this code. Everything sits
 * at absolute positions on a canvas of fixed size inside a scroll area.
 */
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

#include "actions/ActionObjectNames.h"
#include "store/audit/AuditCorrections.h"
#include "store/calibration/HistoryResultColumns.h"
#include "store/records/DataControl.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/DataControls.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/FieldLabel.h"
#include "widgets/bound/LockedLook.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/bound/RecordNavigator.h"
#include "widgets/form/Form.h"
#include "widgets/form/HelpMenuBar.h"
#include "widgets/form/ReadableColours.h"
#include "widgets/grid/DataGrid.h"
#include "widgets/seams/HelpInvoker.h"

namespace ostrel::actions {

namespace {

using store::DataControl;
using widgets::BoundTextBox;
using widgets::DataGrid;
using widgets::DatePicker;
using widgets::LookupCombo;
using widgets::ReadableColours;
using N = ActionObjectNames;

// The canvas just encloses its two parts with a margin of 5: the upper frame runs from y 5 to 295,
// the browser from 300 to 735, and both from x 5 to 1175. Moving or enlarging either means
// adjusting these sizes too, as a child that reaches past the canvas is clipped, not scrolled to.
constexpr int CanvasWidth = 1180;
constexpr int CanvasHeight = 740;
// Used for the entry rows of both the upper frame, where rows are 32 apart (a gap of 8), and the
// Update page, where they are 34 apart (a gap of 10).
constexpr int RowHeight = 24;

// Labels of the entry fields: blue, right-aligned, bordered.
QLabel* fieldLabel(QWidget* parent, const QString& name, const QString& text, QRect place) {
    using widgets::FieldLabel;
    QLabel* label =
        FieldLabel::make(parent, name, text, FieldLabel::Weight::Normal, FieldLabel::Border::Line);
    // The geometry has to be set before growToText, since setGeometry replaces whatever size the
    // label had.
    label->setGeometry(place);
    FieldLabel::growToText(label);
    return label;
}

// The field a label captions: assistive technology names the field by the label's text. No
// field label has an access key ('&'), so the buddy draws nothing and grabs no shortcut.
template <typename T>
T* labelled(QLabel* label, T* field) {
    // Returning the field lets one assignment create it, place it and attach its label.
    label->setBuddy(field);
    return field;
}

QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

// An '&' in the caption makes the next letter the button's Alt shortcut, so "&Add" answers to
// Alt+A; letters must differ among buttons that are visible together. The parent owns the button.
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

// Returns the widget in its own type, so that a new widget can be placed and stored in one
// expression. The rectangle is relative to the widget's parent, not to the canvas.
template <typename T>
T* placed(T* widget, QRect place) {
    widget->setGeometry(place);
    return widget;
}

// Pairs of heading and field name, shared by the Item Details and List all items grids; a column
// added here appears in both.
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

// Read with each history row: its entry number, its calibration's result and certificate, and
// the corrections that name it.
std::vector<store::DerivedColumn> historyMarks() {
    // The loop moves each column out of the list that HistoryResultColumns::columns() returns, so
    // that must be a fresh list on each call; a shared one would be left with emptied entries for
    // its next reader.
    std::vector<store::DerivedColumn> marks = store::AuditCorrections::columns();
    for (store::DerivedColumn& c : store::HistoryResultColumns::columns())
        marks.push_back(std::move(c));
    return marks;
}

// Several controls read the same table on purpose of their separate uses: itemtable feeds the Item
// Ref choices, the details grid and the full item list, and ostreltable feeds the entry fields,
// the item's actions and the overdue list. Each has its own record source, so re-sorting or
// filtering one list does not have to disturb another. The operative choices are the exception:
// one control serves both the Responsibility and Action By combos.
void buildDataControls(ActionControls& c, QObject* form) {
    using M = DataControl::Mode;
    const auto dataControl = [form](const char* name, M mode, const char* source) {
        return widgets::DataControls::make(form, QString::fromLatin1(name), mode,
                                           QString::fromLatin1(source));
    };
    c.scheduledActions = dataControl(N::ScheduledActions, M::Table, "ostreltable");
    c.itemChoices = dataControl(N::ItemChoices, M::Query, "itemtable");
    c.actionChoices = dataControl(N::ActionChoices, M::Query, "actiontable");
    c.periodChoices = dataControl(N::PeriodChoices, M::Query, "periodtable");
    c.operativeChoices = dataControl(N::OperativeChoices, M::Query, "operativetable");
    c.itemDetails = dataControl(N::ItemDetails, M::Query, "itemtable");
    c.itemHistory = dataControl(N::ItemHistory, M::Query, "historytable");
    // Set here, long before the History page exists, because fillHistory binds grid columns by the
    // names these derived columns provide.
    c.itemHistory->setDerivedColumns(historyMarks());
    c.allItems = dataControl(N::AllItems, M::Query, "itemtable");
    c.itemActions = dataControl(N::ItemActions, M::Query, "ostreltable");
    c.overdueActions = dataControl(N::OverdueActions, M::Query, "ostreltable");
    c.groups = dataControl(N::Groups, M::Query, "grouptable");
    c.methodChoices = dataControl(N::MethodChoices, M::Query, "methods");
    c.periodLookup = dataControl(N::PeriodLookup, M::Table, "periodtable");
}

// No tab order is set here, so Qt's default applies: focus follows the order in which widgets are
// created. Creating a field earlier or later therefore also moves it in the Tab sequence.
void buildUpperFrame(ActionControls& c, QWidget* canvas) {
    auto* frame = placed(new QFrame(canvas), {5, 5, 1170, 290});
    frame->setObjectName(N::UpperFrame);
    frame->setFrameShape(QFrame::StyledPanel);

    // Left column.
    auto row = [](int x, int i, int w) { return QRect(x, 12 + i * 32, w, RowHeight); };
    // Row i starts at y = 12 + i * 32. The left column's last row, 2, covers 76 to 100 and so
    // clears the Index box at 112; the right column has one row more, 3, covering 108 to 132,
    // which is why the navigator box beneath it starts lower, at 145.
    QLabel* label = fieldLabel(frame, N::ItemRefLabel, "Item Ref:", row(10, 0, 110));
    c.itemRef = labelled(label, placed(new LookupCombo(N::ItemRef, frame), row(125, 0, 330)));
    label = fieldLabel(frame, N::ActionLabel, "Action:", row(10, 1, 110));
    c.action = labelled(label, placed(new LookupCombo(N::Action, frame), row(125, 1, 330)));
    label = fieldLabel(frame, N::MethodLabel, "Method:", row(10, 2, 110));
    c.method = labelled(label, placed(new LookupCombo(N::Method, frame), row(125, 2, 330)));

    // Right column.
    label = fieldLabel(frame, N::FrequencyLabel, "Frequency:", row(600, 0, 135));
    c.frequency = labelled(label, placed(new LookupCombo(N::Frequency, frame), row(740, 0, 250)));
    label = fieldLabel(frame, N::ResponsibilityLabel, "Responsibility:", row(600, 1, 135));
    c.responsibility =
        labelled(label, placed(new LookupCombo(N::Responsibility, frame), row(740, 1, 250)));
    label = fieldLabel(frame, N::ActionDateLabel, "Action Date:", row(600, 2, 135));
    c.actionDate = labelled(label, placed(new DatePicker(N::ActionDate, frame), row(740, 2, 160)));
    label = fieldLabel(frame, N::NextActionDateLabel, "Next Action Date:", row(600, 3, 135));
    c.nextActionDate =
        labelled(label, placed(new BoundTextBox(N::NextActionDate, frame), row(740, 3, 160)));

    // Under the left column: the Index options and, beside them, the overdue list.
    auto* index = placed(new QGroupBox("Index", frame), {10, 112, 110, 165});
    index->setObjectName(N::IndexFrame);
    c.indexByItem = option(index, N::IndexByItem, "Item", {12, 28, 90, 24});
    c.indexByAction = option(index, N::IndexByAction, "Action", {12, 62, 90, 24});
    c.indexByResponsibility = option(index, N::IndexByResponsibility, "Resp", {12, 96, 90, 24});
    auto* options = new QButtonGroup(index);  // exclusive; none is marked until one is clicked
    options->setObjectName(N::IndexOptions);
    for (QRadioButton* o : {c.indexByItem, c.indexByAction, c.indexByResponsibility})
        options->addButton(o);

    auto* overdueCaption = textLabel(frame, N::OverdueCaption, "OVERDUE", {130, 112, 440, 20});
    overdueCaption->setAlignment(Qt::AlignCenter);
    overdueCaption->setFrameShape(QFrame::Box);
    // palette() gives a copy, so the change takes effect only through setPalette below. The red is
    // chosen against the window colour the caption is drawn on.
    QPalette red = overdueCaption->palette();
    red.setColor(QPalette::WindowText,
                 ReadableColours::textOn(red.color(QPalette::Window), Qt::red));
    overdueCaption->setPalette(red);
    c.overdueList = placed(new DataGrid(N::OverdueList, frame), {130, 132, 440, 145});
    // Red on white, or on a dark palette red on its own base.
    QPalette redOnWhite = c.overdueList->palette();
    // The background is settled first because the text colour is then picked against it.
    const QColor white = ReadableColours::background(redOnWhite, Qt::white);
    // Each colour group is set by itself; a group left out would keep the standard colours, and
    // the list would change its look when the window loses focus or the list is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        redOnWhite.setColor(group, QPalette::Text, ReadableColours::textOn(white, Qt::red));
        redOnWhite.setColor(group, QPalette::Base, white);
    }
    c.overdueList->setPalette(redOnWhite);

    // Under the right column: the Data Navigator.
    auto* nav = placed(new QGroupBox("Data Navigator", frame), {600, 145, 560, 132});
    nav->setObjectName(N::NavigatorFrame);
    c.addButton = button(nav, N::AddButton, "&Add", {10, 28, 80, 32});
    c.editButton = button(nav, N::EditButton, "&Edit", {95, 28, 80, 32});
    c.findButton = button(nav, N::FindButton, "&Find", {180, 28, 80, 32});
    // The navigator is given its data control at construction, so buildDataControls must have run
    // before this.
    c.navigator = placed(new widgets::RecordNavigator(c.scheduledActions, nav), {270, 28, 280, 32});
    c.navigator->setCaption(QStringLiteral("Scheduled Actions"));
    c.saveButton = button(nav, N::SaveButton, "&Save", {10, 80, 80, 32});
    c.updateButton = button(nav, N::UpdateButton, "&Update", {95, 80, 80, 32});
    c.deleteButton = button(nav, N::DeleteButton, "&Del", {180, 80, 80, 32});
    c.closeButton = button(nav, N::CloseButton, "&Close", {265, 80, 80, 32});
    c.changesButton = button(nav, N::ChangesButton, "", {350, 80, 100, 32});
    c.changesButton->setText(QStringLiteral("C&hanges\u2026"));
}

QLabel* pageLabel(QWidget* page, const QString& labelName, const QString& labelText) {
    return textLabel(page, labelName, labelText, {10, 8, 1100, 20});
}

// The style reads its icons from image files: the Do Action icon is read once per run.
const QIcon& applyIcon(const QWidget* widget) {
    // The icon comes from the style of the widget in the first call and is kept for the rest of
    // the run, so a later change of style does not alter it. It is held by a pointer that is never
    // deleted, so no QIcon is destroyed at exit after the application object has gone.
    static const QIcon* const icon =
        new QIcon(widget->style()->standardIcon(QStyle::SP_DialogApplyButton));
    return *icon;
}

void buildUpdateTab(ActionControls& c, QWidget* page) {
    auto row = [](int i, int x, int w) { return QRect(x, 14 + i * 34, w, RowHeight); };
    QLabel* label = fieldLabel(page, N::DueDateLabel, "Due Date:", row(0, 10, 110));
    // A plain line edit that bindControls leaves out: it follows no field by itself and shows only
    // the text that code sets on it.
    c.dueDate = labelled(label, placed(new QLineEdit(page), row(0, 125, 160)));
    c.dueDate->setObjectName(N::DueDate);
    widgets::LockedLook::apply(c.dueDate);  // always locked, and read at full contrast
    label = fieldLabel(page, N::ActualDateLabel, "Actual Date:", row(1, 10, 110));
    c.actualDate = labelled(label, placed(new DatePicker(N::ActualDate, page), row(1, 125, 160)));
    label = fieldLabel(page, N::ResultsLabel, "Results:", row(2, 10, 110));
    c.results = labelled(label, placed(new BoundTextBox(N::Results, page), row(2, 125, 1025)));
    label = fieldLabel(page, N::NotesLabel, "Notes:", row(3, 10, 110));
    c.notes = labelled(label, placed(new BoundTextBox(N::Notes, page), row(3, 125, 1025)));
    label = fieldLabel(page, N::ActionByLabel, "Action By:", row(4, 10, 110));
    c.actionBy = labelled(label, placed(new LookupCombo(N::ActionBy, page), row(4, 125, 250)));

    // One button place, under the Notes line at the right.
    const QRect place(1000, 150, 150, 40);
    QFont bold = page->font();
    bold.setBold(true);
    c.doActionButton = button(page, N::DoActionButton, "Do Action", place);
    c.doActionButton->setFont(bold);
    c.doActionButton->setIcon(applyIcon(page));
    // This button has the same rectangle as Do Action and, created later, lies on top of it.
    // Nothing here hides either one, so the code that switches between the two steps has to show
    // one and hide the other.
    c.updateDoneButton = button(page, N::UpdateDoneButton, "Update", place);
    c.updateDoneButton->setFont(bold);

    auto* note = textLabel(
        page, N::UpdateNote,
        "Use this option to update existing actions by clicking on the 'Do Action' button and "
        "fill out the boxes. When complete, click on the 'Update' button to store the entry. "
        "This updates the Dates and adds an entry into the history records.",
        {10, 330, 1140, 48});
    // The text is longer than one line of the label, and without wrapping its end would be cut
    // off.
    note->setWordWrap(true);
}

// Ends at y 362, which leaves room for the History page's buttons at 366. The List all items page
// uses a shorter grid, ending at 332, to fit its buttons at 340.
const QRect GridPlace(10, 32, 1140, 330);

// What the user may do to a browser grid's rows; a grid allows nothing it is not given.
struct GridRights {
    bool editCells = false;
    bool deleteRows = false;
};

void allow(DataGrid* grid, GridRights rights) {
    grid->setRights(rights.editCells, rights.deleteRows, false);  // no grid here adds rows
}

// A browser page of one grid under its label.
DataGrid* listPage(QWidget* page, const char* labelName, const char* labelText,
                   const char* gridName, QRect place, DataControl* source,
                   const QList<DataGrid::Column>& columns, GridRights rights = {}) {
    pageLabel(page, labelName, labelText);
    auto* grid = placed(new DataGrid(gridName, page), place);
    // These grids are bound as they are created, not in bindControls, which runs while their pages
    // are still empty. The source already exists, having been made by buildDataControls. A caller
    // that passes no rights gets a grid without editing or deleting.
    grid->bindTo(source, columns);
    allow(grid, rights);
    return grid;
}

void fillItemDetails(ActionControls& c, QWidget* page) {
    c.itemDetailsList = listPage(page, N::ItemDetailsCaption, "Below is the full Item description",
                                 N::ItemDetailsList, GridPlace, c.itemDetails, itemColumns);
}

void fillAllItems(ActionControls& c, QWidget* page) {
    // Shows the nine shared item columns followed by the two user fields, eleven in all.
    c.allItemsList =
        listPage(page, N::AllItemsCaption,
                 "Below is a list of all Items sorted by the appropriate selection below",
                 N::AllItemsList, {10, 32, 1140, 300}, c.allItems,
                 itemColumns + QList<DataGrid::Column>{{"User 1", "user1"}, {"User 2", "user2"}});
    // Button i starts at x = 10 + i * 160 and is 150 wide, so the last, i = 5, covers 810 to 960.
    // The buttons exist only once this page is filled, so their click handlers can be connected
    // only after that.
    auto order = [page](const char* name, const char* caption, int i) {
        return button(page, name, caption, {10 + i * 160, 340, 150, 32});
    };
    c.orderByItemButton = order(N::OrderByItemButton, "Order by Item", 0);
    c.orderByGroupButton = order(N::OrderByGroupButton, "Order by Group", 1);
    c.orderByLocationButton = order(N::OrderByLocationButton, "Order by Location", 2);
    c.orderByDepartmentButton = order(N::OrderByDepartmentButton, "Order by Dept.", 3);
    c.orderByUser1Button = order(N::OrderByUser1Button, "Order by user1", 4);
    c.orderByUser2Button = order(N::OrderByUser2Button, "Order by user2", 5);
}

void fillNotes(ActionControls& c, QWidget* page) {
    c.comments = placed(new widgets::BoundMemo(N::Comments, page), {5, 5, 1155, 395});
    // Unlike the grid pages, this one is bound to the scheduled actions themselves, so the memo
    // belongs to the same row as the entry fields of the upper frame. Until the page is filled, no
    // control here is bound to the comments field.
    c.comments->bindTo(c.scheduledActions, "comments");
}

void fillHistory(ActionControls& c, QWidget* page) {
    // The only grid here whose rows may be deleted as well as edited. "results" is the history
    // row's own text, whereas "Result", "No." and "Correction" are derived columns and take their
    // field names from the classes that define them, so the names here cannot drift from those in
    // historyMarks.
    c.historyList = listPage(page, N::HistoryCaption,
                             "Below is a list of all transactions entered for the above item",
                             N::HistoryList, GridPlace, c.itemHistory,
                             {{"Item", "item"},
                              {"Action Required", "actionreqd"},
                              {"Date", "date"},
                              {"Operative/Responsibility", "operative"},
                              {"results", "results"},
                              {"Notes", "notes"},
                              {"Result", store::HistoryResultColumns::resultName()},
                              {"No.", store::AuditCorrections::entryName()},
                              {"Correction", store::AuditCorrections::markName()}},
                             {.editCells = true, .deleteRows = true});
    c.historyChangesButton = button(page, N::HistoryChangesButton, "", {10, 366, 150, 32});
    c.historyChangesButton->setText(QStringLiteral("C&hanges\u2026"));
    c.historyCorrectButton = button(page, N::HistoryCorrectButton, "", {170, 366, 150, 32});
    c.historyCorrectButton->setText(QStringLiteral("Co&rrect\u2026"));
}

void fillActions(ActionControls& c, QWidget* page) {
    // Cells may be edited but rows not deleted. The grid works through c.itemActions, its own
    // control on ostreltable, and not through c.scheduledActions, to which the entry fields are
    // bound.
    c.itemActionsList =
        listPage(page, N::ItemActionsCaption,
                 "Below is a list of all actions required for the above displayed item",
                 N::ItemActionsList, GridPlace, c.itemActions,
                 {{"Action Required", "actionreqd"},
                  {"Operative/Responsibility", "operative"},
                  {"Method", "method"},
                  {"Period", "period"},
                  {"Date Last Action", "lastdate"},
                  {"Due Date", "nextdate"}},
                 {.editCells = true});
}

// The item browser's pages, in tab order. Only the Update page is built with the window; the
// others are built when first shown (or first asked for), as their grids cost most of the window.
struct Page {
    const char* caption;                      // also the page's object name
    void (*fill)(ActionControls&, QWidget*);  // none for the Update page
};
// The position in this array is the tab index: buildBrowser adds the tabs in this order and
// fillPage uses the tab's index to look up the entry, so tabs must not be reordered or inserted
// elsewhere. Exactly one entry must have no fill function, since that is how buildBrowser
// recognises the Update page; with none, it would have no page to build on, and with two, the
// earlier would stay empty.
const Page pages[] = {
    {.caption = "Item Details", .fill = fillItemDetails},
    {.caption = "List all items", .fill = fillAllItems},
    {.caption = "Update", .fill = nullptr},
    {.caption = "Notes", .fill = fillNotes},
    {.caption = "History Details", .fill = fillHistory},
    {.caption = "Actions", .fill = fillActions},
};

void buildBrowser(ActionControls& c, QWidget* canvas) {
    c.browser = placed(new QTabWidget(canvas), {5, 300, 1170, 435});
    c.browser->setObjectName(N::Browser);
    QWidget* update = nullptr;
    for (const Page& p : pages) {
        // Created without a parent; addTab hands the page over to the tab widget, which then owns
        // it.
        auto* page = new QWidget;
        page->setObjectName(p.caption);
        c.browser->addTab(page, p.caption);
        if (!p.fill) update = page;
    }
    buildUpdateTab(c, update);
    // A QTabWidget makes the first page added its current one, which would be the still empty Item
    // Details page.
    c.browser->setCurrentWidget(update);
}

// Where a lookup combo's value goes and what its list offers.
struct ComboBinding {
    // The two field names often match but need not: the Action combo stores into "actionreqd" of
    // the scheduled action what it lists from "action" of the choices.
    const char* field;  // of the scheduled action
    DataControl* list;
    const char* listField;
    bool typingAllowed;  // false: only a value of the list is taken
};

void bind(LookupCombo* combo, DataControl* target, const ComboBinding& binding) {
    combo->bindTo(target, binding.field);
    combo->setListSource(binding.list, binding.listField);
    combo->setTypingAllowed(binding.typingAllowed);
}

// Binds only the controls that exist when the window is built: the upper frame and the Update
// page. A control on any other page has to be bound in that page's fill function.
void bindControls(ActionControls& c) {
    DataControl* const scheduled = c.scheduledActions;
    bind(c.itemRef, scheduled,
         {.field = "item", .list = c.itemChoices, .listField = "item", .typingAllowed = true});
    bind(c.action, scheduled,
         {.field = "actionreqd",
          .list = c.actionChoices,
          .listField = "action",
          .typingAllowed = false});
    bind(
        c.method, scheduled,
        {.field = "method", .list = c.methodChoices, .listField = "method", .typingAllowed = true});
    bind(
        c.frequency, scheduled,
        {.field = "period", .list = c.periodChoices, .listField = "period", .typingAllowed = true});
    bind(c.responsibility, scheduled,
         {.field = "operative",
          .list = c.operativeChoices,
          .listField = "operative",
          .typingAllowed = true});
    // Both pickers hold lastdate; the Action Date picker is bound last so that, where both go
    // into a row, the date the user entered in the upper frame is the one kept.
    c.actualDate->bindTo(scheduled, "lastdate");
    c.actionDate->bindTo(scheduled, "lastdate");
    c.nextActionDate->bindTo(scheduled, "nextdate");
    c.results->bindTo(scheduled, "results", 100);
    c.notes->bindTo(scheduled, "notes", 100);
    // Offers the same list as Responsibility but stores into "opertemp", so choosing who did the
    // action leaves the "operative" field alone. Here only a listed name is taken, while
    // Responsibility also accepts a typed one.
    bind(c.actionBy, scheduled,
         {.field = "opertemp",
          .list = c.operativeChoices,
          .listField = "operative",
          .typingAllowed = false});

    c.overdueList->bindTo(c.overdueActions, {{"Item", "item"}, {"Action", "actionreqd"}});
    // Empty rights: the overdue list is for looking at and choosing from, without editing or
    // deleting.
    allow(c.overdueList, {});
    c.overdueList->setHeadersVisible(false);
    // Done after bindTo, which gives the grid its columns. Of the list's width of 440, Item takes
    // 200 and the stretched Action column the remaining 240, less the frame and any scroll bar.
    c.overdueList->setColumnWidth(0, 200);
    c.overdueList->horizontalHeader()->setStretchLastSection(true);
}

}  // namespace

// To be called once per form: it installs the form's layout, and Qt refuses a second one on the
// same widget. The result holds pointers to objects created under the form, so it must not be used
// after the form is destroyed.
ActionControls ActionLayout::build(widgets::Form& form) {
    ActionControls c;
    buildDataControls(c, &form);

    auto* outer = new QVBoxLayout(&form);
    outer->setContentsMargins(0, 0, 0, 0);
    // This object lasts only as long as the function; what is kept from it are the pointers to the
    // bar and the help entry.
    const widgets::HelpMenuBar menuBar(&form, outer);
    QMenuBar* menu = menuBar.bar();
    menu->setObjectName(N::MenuBar);
    c.helpContents = menuBar.help();

    auto* scroll = new QScrollArea(&form);
    scroll->setObjectName(N::Canvas);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // not a stop of its own: Tab goes to its controls
    auto* canvas = new QWidget;
    canvas->setObjectName(N::FormArea);
    canvas->setFixedSize(CanvasWidth, CanvasHeight);
    scroll->setWidget(canvas);  // not resizable: the canvas keeps its size, the window scrolls
    outer->addWidget(scroll);
    // Restored, the window shows the whole canvas; maximised it is simply larger.
    form.resize(CanvasWidth + 4, CanvasHeight + menu->sizeHint().height() + 4);

    buildUpperFrame(c, canvas);
    buildBrowser(c, canvas);
    bindControls(c);
    c.help = new widgets::HelpInvoker(&form);
    return c;
}

// Returns true only when this call has built the page, so a caller can tie one-time work such as
// connecting handlers to it. For instance, index 4 runs fillHistory and returns true the first
// time and false from then on; index 2, the Update page, and an index out of range, such as the -1
// Qt uses for no tab, return false.
bool ActionLayout::fillPage(ActionControls& c, int index) {
    if (index < 0 || index >= int(std::size(pages)) || !pages[index].fill) return false;
    QWidget* page = c.browser->widget(index);
    // Having children is the sole mark of a filled page. Nothing else may be parented to a page
    // beforehand, or its controls would never be built.
    if (!page->children().isEmpty()) return false;  // filled already
    // The function writes the new pointers into c, so c must be the ActionControls the window goes
    // on using, not a temporary copy.
    pages[index].fill(c, page);
    // A page filled while on the screen shows its new controls itself.
    if (page->isVisible())
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->show();
    return true;
}

}  // namespace ostrel::actions
