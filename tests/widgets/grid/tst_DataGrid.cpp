/*
 * Drives a DataGrid with key presses, the scroll bar, the wheel and typed cells, and compares what
 * it shows with the rows of historytable in a test folder's database. Around each test function,
 * and each of its data rows, init seeds three records and makes an empty window, and cleanup takes
 * them down. The test itself calls makeGrid, because query, parameters and rights differ, and from
 * then on grid_ and data_ can be used. Rows are counted in two ways: the grid's model numbers only
 * the window of rows in view, from 0 at its top, while cellText, shownRowCount and firstShownRow
 * count over the whole list.
 */
#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include "store/base/ShortDate.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/forms/GridCells.h"
#include "tests/support/registers/TestFolder.h"
#include "widgets/grid/DataGrid.h"
#include "widgets/seams/Dialogs.h"

using namespace ostrel;
using store::DataControl;
using store::ShortDate;

// A grid over a query-mode data control, as the item browser's history grid has it.
class TestDataGrid : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsRowsLazily();
    void tellsTheRowsInViewAndTheirCount();
    void tabInACellKeepsItAndLeavesTheGrid_data();
    void tabInACellKeepsItAndLeavesTheGrid();
    void windowMovesAlikeOnEverySource_data();
    void windowMovesAlikeOnEverySource();
    void showsTheColumnsNamed();
    void showsTextsBeyondAscii();
    void inPlaceEdit_data();
    void inPlaceEdit();
    void readOnlyGridOpensNoEditor();
    void deleteKey_data();
    void deleteKey();
    void followsARefresh();
    void unsavedCellsAreWrittenWhenTheControlLeavesTheRow_data();
    void unsavedCellsAreWrittenWhenTheControlLeavesTheRow();
    void unsavedCellsAreLostWithoutAClose();

private:
    void makeGrid(const QString& sql, bool editCells, bool deleteRows,
                  const QVariantList& parameters = {});
    void editCell(int row, int column, const QString& text);

    // Declared in the order init makes them, so that even without cleanup the window would be
    // destroyed before the dialogs and the folder.
    std::unique_ptr<test::TestFolder> folder_;
    std::unique_ptr<test::ScriptedDialogs> dialogs_;
    std::unique_ptr<QWidget> window_;
    // Set by makeGrid and not owned here. The control is a child of window_, so the pointer is
    // stale once window_ is reset.
    DataControl* data_ = nullptr;
    widgets::DataGrid* grid_ = nullptr;
};

// Caption and field of each column. The position is the column number the tests use: 2 is the
// date, 4 the results, 5 the notes.
const QList<widgets::DataGrid::Column> historyColumns = {
    {"Item", "item"},       {"Action Required", "actionreqd"},
    {"Date", "date"},       {"Operative/Responsibility", "operative"},
    {"results", "results"}, {"Notes", "notes"},
};

void TestDataGrid::init() {
    folder_ = std::make_unique<test::TestFolder>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
    // Ordered by item and actionreqd these are row 0 (P-1 Calibrate), row 1 (P-1 Inspect) and row
    // 2 (P-2). 'Inspect' occurs once, so queries can pick that record by it alone, while
    // 'Calibrate' needs the item as well. The NULL date and the empty texts are there to be shown
    // as empty cells.
    folder_->exec(
        "insert into historytable(item, actionreqd, date, operative, results, notes) values "
        "('P-1', 'Calibrate', '2024-01-15', 'Ann', 'In tolerance', ''), "
        "('P-1', 'Inspect', '2024-02-20', 'Bob', 'Worn', 'Replace soon'), "
        "('P-2', 'Calibrate', NULL, 'Ann', '', '')");
    window_ = std::make_unique<QWidget>();
    // The layout installs itself on the window, which then owns it. The Tab test reaches it again
    // through window_->layout().
    new QVBoxLayout(window_.get());
    window_->resize(700, 300);
}

void TestDataGrid::cleanup() {
    // The window goes first: the control in it works on the folder's database, which must outlive
    // it.
    window_.reset();
    dialogs_.reset();
    folder_.reset();
}

// Puts a grid over the query into window_ and remembers it with its control. Call it after the
// records it should list are inserted.
void TestDataGrid::makeGrid(const QString& sql, bool editCells, bool deleteRows,
                            const QVariantList& parameters) {
    grid_ = test::gridOnQuery(window_.get(), folder_->databasePath(), sql, parameters,
                              historyColumns, editCells, deleteRows);
    QVERIFY(grid_);
    // Found by object name, so this must stay the name that gridOnQuery gives its control.
    data_ = window_->findChild<DataControl*>(QStringLiteral("Data7"));
}

void TestDataGrid::editCell(int row, int column, const QString& text) {
    QVERIFY(test::typeIntoCell(grid_, row, column, text));
}

void TestDataGrid::showsRowsLazily() {
    // One transaction commits the 10000 rows together instead of one by one. Their 'Check' keeps
    // the three seeded records out of the query below.
    folder_->db().transaction([&] {
        for (int i = 0; i < 10000; ++i)
            folder_->exec("insert into historytable(item, actionreqd) values (?, 'Check')",
                          {QStringLiteral("R-%1").arg(i, 5, 10, QLatin1Char('0'))});
    });
    // The item expected at place i of the list. Padding to five digits makes text order the same
    // as number order (R-00009 before R-00010), which both the query's sort and the comparison of
    // texts further down rely on.
    const auto ref = [](qint64 i) {
        return QStringLiteral("R-%1").arg(i, 5, 10, QLatin1Char('0'));
    };
    // Opened by its first showing, the grid holds no more rows than fit in view.
    makeGrid(QStringLiteral("select * from historytable where actionreqd = ? order by item"), false,
             false, {QStringLiteral("Check")});
    QAbstractItemModel* rows = grid_->model();
    // Whole rows that fit in the viewport, the remainder dropped: 245 pixels of 24-pixel rows
    // would give 10.
    const int fit = grid_->viewport()->height() / grid_->verticalHeader()->defaultSectionSize();
    // The model must hold exactly the rows in view, not the 10000. More than two are needed so
    // that the first and last row in view are distinct and moves between them mean something.
    QVERIFY2(fit > 2 && rows->rowCount() == fit, qPrintable(QString::number(rows->rowCount())));
    QCOMPARE(grid_->indexAt(QPoint(2, 2)).row(), 0);
    QCOMPARE(rows->data(rows->index(0, 0)).toString(), ref(0));
    QScrollBar* bar = grid_->verticalScrollBar();
    // The bar has a range although the model holds no more than fits, so its range stands for the
    // list and not for the view's own rows.
    QVERIFY(bar->isVisible() && bar->maximum() > 0 && bar->value() == 0);

    // Ctrl+End shows the last rows at once, the last one current, the bar at its end.
    grid_->setFocus();
    grid_->setCurrentIndex(rows->index(0, 0));
    QTest::keyClick(grid_, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(rows->rowCount(), fit);
    QCOMPARE(rows->data(rows->index(fit - 1, 0)).toString(), ref(9999));
    // The window ends on the last row, so it starts fit rows before the end: with 10 in view, at
    // R-09990.
    QCOMPARE(rows->data(rows->index(0, 0)).toString(), ref(10000 - fit));
    QCOMPARE(grid_->currentIndex().row(), fit - 1);
    QCOMPARE(grid_->indexAt(QPoint(2, 2)).row(), 0);  // the view itself never scrolls
    QCOMPARE(bar->value(), bar->maximum());
    // Up from the first row in view moves the window by one row.
    grid_->setCurrentIndex(rows->index(0, 0));
    QTest::keyClick(grid_, Qt::Key_Up);
    // One row further up than before, R-09989 with 10 in view, and the current cell stays on the
    // top row.
    QCOMPARE(rows->data(rows->index(0, 0)).toString(), ref(9999 - fit));
    QCOMPARE(grid_->currentIndex().row(), 0);

    // Ctrl+Home, then page by page to the end: every row once, in order, then counted.
    QTest::keyClick(grid_, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(rows->data(rows->index(0, 0)).toString(), ref(0));
    QCOMPARE(bar->value(), 0);
    QStringList seen;
    // Starts the list with the first window, so that seen.back() below has a row to give.
    for (int r = 0; r < rows->rowCount(); ++r) seen << rows->data(rows->index(r, 0)).toString();
    // The bound on pages ends the loop if the grid stops moving; the size check after it then
    // fails instead of the test hanging.
    for (int pages = 0; pages < 10000 && seen.size() < 10000; ++pages) {
        QTest::keyClick(grid_, Qt::Key_PageDown);
        // The bar's value is the place in the list of the first row in view.
        QCOMPARE(bar->value(), int(grid_->firstShownRow()));
        // The new rows follow the last one seen, without a gap.
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString text = rows->data(rows->index(r, 0)).toString();
            // The last page may overlap the one before, and rows already seen compare as not
            // greater and are passed over. A new row must carry the number of rows seen so far:
            // after R-00000 to R-00009 only R-00010 will do, so a skipped row fails here.
            if (text > seen.back()) {
                QCOMPARE(text, ref(seen.size()));
                seen << text;
            }
        }
    }
    QCOMPARE(seen.size(), 10000);
    // Samples eleven places, 0, 997, 1994 and so on up to 9970.
    for (int i = 0; i < 10000; i += 997) QCOMPARE(seen.at(i), ref(i));
    // Here the row number counts over the whole list, so 9999 is a valid row although the model
    // has only as many rows as fit in view.
    QCOMPARE(grid_->shownRowCount(), 10000);
    QCOMPARE(grid_->cellText(9999, 0), ref(9999));
    QCOMPARE(grid_->cellText(0, 0), ref(0));
    // The highest value is the first row of the last window, 9990 with 10 rows in view, and not
    // the last row of the list.
    QCOMPARE(bar->maximum(), 10000 - fit);

    // The bar let go anywhere shows the rows there; at its start the first rows.
    bar->setValue(5000);
    QCOMPARE(rows->data(rows->index(0, 0)).toString(), ref(5000));
    bar->setValue(bar->maximum());
    QCOMPARE(rows->data(rows->index(fit - 1, 0)).toString(), ref(9999));
    bar->setValue(0);
    QCOMPARE(rows->data(rows->index(0, 0)).toString(), ref(0));
}

// The view holds the rows in view only: its accessible description says which rows of the whole
// list they are, and how long the list is.
void TestDataGrid::tellsTheRowsInViewAndTheirCount() {
    folder_->db().transaction([&] {
        for (int i = 0; i < 200; ++i)
            folder_->exec("insert into historytable(item, actionreqd) values (?, 'Check')",
                          {QStringLiteral("R-%1").arg(i, 3, 10, QLatin1Char('0'))});
    });
    makeGrid(QStringLiteral("select * from historytable where actionreqd = ? order by item"), false,
             false, {QStringLiteral("Check")});
    const int fit = grid_->model()->rowCount();
    const auto description = [&] {
        return QAccessible::queryAccessibleInterface(grid_)->text(QAccessible::Description);
    };
    // Only the beginning is compared, which leaves open how the length is told before the end of
    // the list has been visited.
    QVERIFY2(description().startsWith(QStringLiteral("Rows 1 to %1 of ").arg(fit)),
             qPrintable(description()));
    grid_->setFocus();
    // Going to the end and back lets the grid learn the length, which the exact text below needs.
    QTest::keyClick(grid_, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(grid_, Qt::Key_Home, Qt::ControlModifier);
    // Pages on only while the bar has no range, and for 200 presses at most.
    for (int pages = 0; pages < 200 && !grid_->verticalScrollBar()->maximum(); ++pages)
        QTest::keyClick(grid_, Qt::Key_PageDown);
    // One page more makes sure that the first row in view is not the list's first, so the numbers
    // told must follow the window.
    QTest::keyClick(grid_, Qt::Key_PageDown);
    // Told from 1, whereas firstShownRow counts from 0: with 10 in view and 10 as the first row,
    // the text is "Rows 11 to 20 of 200".
    QCOMPARE(description(), QStringLiteral("Rows %1 to %2 of 200")
                                .arg(grid_->firstShownRow() + 1)
                                .arg(grid_->firstShownRow() + fit));
    QVERIFY(grid_->firstShownRow() > 0);
}

void TestDataGrid::tabInACellKeepsItAndLeavesTheGrid_data() {
    QTest::addColumn<bool>("back");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

// Tab in a cell being edited keeps what was typed and goes on to the window's next control, as
// Tab does outside a cell; it does not open the next cell.
void TestDataGrid::tabInACellKeepsItAndLeavesTheGrid() {
    QFETCH(bool, back);
    // Qt's tab order follows the order in which widgets are created, so this field has to be made
    // before the grid and the other one after it.
    auto* before = new QLineEdit(window_.get());
    before->setObjectName("before");
    window_->layout()->addWidget(before);
    makeGrid(QStringLiteral("select * from historytable where item = ? order by actionreqd"), true,
             true, {QStringLiteral("P-1")});
    auto* after = new QLineEdit(window_.get());
    after->setObjectName("after");
    window_->layout()->addWidget(after);
    window_->show();
    window_->activateWindow();
    // Keyboard focus is given only in an active window; without the wait focusWidget() could be
    // null below.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    grid_->setFocus();
    grid_->setCurrentIndex(grid_->model()->index(1, 4));
    QTest::keyClick(grid_, Qt::Key_F2);
    // The editor is a line edit inside the viewport, so finding none there later means that the
    // cell has been closed.
    auto* editor = grid_->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // The cell opens with "Worn" in it; selecting it lets the typed text replace it rather than
    // join it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Bent"));
    // Shift+Tab comes as Backtab, as the keyboard sends it.
    if (back)
        QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(editor, Qt::Key_Tab);
    // Polls while events run, because the view hands on the focus and deletes its editor through
    // the event loop.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString(back ? "before" : "after"));
    QTRY_VERIFY(!grid_->viewport()->findChild<QLineEdit*>());
    QCOMPARE(grid_->cellText(1, 4), QStringLiteral("Bent"));
}

// The order is put into the query as it stands. Items are nearly unique, while dates repeat and
// may be NULL, so there the rowid has to settle the place of many rows.
void TestDataGrid::windowMovesAlikeOnEverySource_data() {
    QTest::addColumn<QString>("order");  // of the record source, then rowid
    QTest::newRow("read by key") << "item";
    QTest::newRow("read by offset (a date may be empty)") << "date";
}

// Wherever the window goes, by whichever key, it shows the rows the list holds there.
void TestDataGrid::windowMovesAlikeOnEverySource() {
    QFETCH(QString, order);
    // As 37 and 500 share no factor, (i * 37) % 500 gives each number from 0 to 499 once but
    // shuffled: 0, 37, 74, and 18 for i = 14. The order of insertion thus differs from the order
    // by item. Every ninth date is NULL and the others repeat within 40 days, which makes ties.
    folder_->db().transaction([&] {
        for (int i = 0; i < 500; ++i)
            folder_->exec("insert into historytable(item, actionreqd, date) values (?, 'Check', ?)",
                          {QStringLiteral("W-%1").arg((i * 37) % 500, 3, 10, QLatin1Char('0')),
                           i % 9 == 0 ? QVariant() : QVariant(QDate(2020, 1, 1).addDays(i % 40))});
    });
    const QString sql = QStringLiteral("select * from historytable order by %1").arg(order);
    // The expected order is read straight from the database, with rowid breaking ties. The grid's
    // own query doesn't name rowid, so the grid must settle ties the same way to match. With the
    // seeded records the list has 503 rows.
    QStringList list;
    {
        auto st = folder_->db().prepare(QStringLiteral("select item from historytable order by "
                                                       "%1, rowid")
                                            .arg(order));
        while (st->step()) list << st->value(0).toString();
    }
    makeGrid(sql, false, false);
    QAbstractItemModel* rows = grid_->model();
    const int fit = rows->rowCount();
    // Below 100 the windows asked for further down, the furthest starting at 3 * fit + 1, stay
    // inside the 503 rows.
    QVERIFY(fit > 2 && fit < 100);
    // Compares the window with the stretch of the list that starts at from. It gives an empty text
    // on a match and otherwise the items shown, so a failed comparison prints what was in view.
    const auto shows = [&](qsizetype from) {
        QStringList shown;
        for (int r = 0; r < rows->rowCount(); ++r)
            shown << rows->data(rows->index(r, 0)).toString();
        return shown == list.mid(from, fit) ? QString() : shown.join(' ');
    };
    grid_->setFocus();
    grid_->setCurrentIndex(rows->index(0, 0));
    QTest::keyClick(grid_, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(shows(list.size() - fit), QString());
    QTest::keyClick(grid_, Qt::Key_PageUp);
    // A page is a full window with no row kept in common: with 10 in view the first row goes from
    // 493 to 483.
    QCOMPARE(shows(list.size() - 2 * fit), QString());
    QTest::keyClick(grid_, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(shows(0), QString());
    for (int i = 0; i < 3; ++i) QTest::keyClick(grid_, Qt::Key_PageDown);
    QCOMPARE(shows(3 * fit), QString());
    QCOMPARE(grid_->firstShownRow(), 3 * fit);
    // The arrows move the window only from its edge, so the current cell is put on the top row
    // here and on the bottom row before going down.
    grid_->setCurrentIndex(rows->index(0, 0));
    QTest::keyClick(grid_, Qt::Key_Up);
    QCOMPARE(shows(3 * fit - 1), QString());
    grid_->setCurrentIndex(rows->index(fit - 1, 0));
    QTest::keyClick(grid_, Qt::Key_Down);
    QTest::keyClick(grid_, Qt::Key_Down);
    // Two steps down from 3 * fit - 1.
    QCOMPARE(shows(3 * fit + 1), QString());
    grid_->verticalScrollBar()->setValue(250);
    QCOMPARE(shows(250), QString());
    // An angle of -120 is one notch of the wheel towards the user, which moves the window three
    // rows, from 250 to 253.
    QWheelEvent wheel(QPointF(5, 5), grid_->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid_->viewport(), &wheel);
    QCOMPARE(shows(253), QString());
}

// Columns find their values by field name, not by position: notes come first in this query and
// still belong in column 5.
void TestDataGrid::showsTheColumnsNamed() {
    // The query returns its fields in another order than the grid's columns.
    makeGrid(QStringLiteral("select notes, date, item, actionreqd, operative, results "
                            "from historytable order by item, actionreqd"),
             false, false);
    QCOMPARE(grid_->shownRowCount(), 3);  // opened when first shown
    QCOMPARE(grid_->model()->headerData(3, Qt::Horizontal).toString(),
             QStringLiteral("Operative/Responsibility"));
    QCOMPARE(grid_->cellText(1, 1), QStringLiteral("Inspect"));
    // The date is shown in its short form, not as the text stored in the table.
    QCOMPARE(grid_->cellText(1, 2), ShortDate::format(QDate(2024, 2, 20)));
    QCOMPARE(grid_->cellText(1, 5), QStringLiteral("Replace soon"));
    QCOMPARE(grid_->cellText(2, 2), QString());

    grid_->setHeadersVisible(false);
    QVERIFY(!grid_->horizontalHeader()->isVisible());
}

// What the view paints comes straight from the row as read: every character and the date's form.
void TestDataGrid::showsTextsBeyondAscii() {
    folder_->exec(
        "insert into historytable(item, actionreqd, date, notes) values "
        "('Ü-7', 'Prüfen', '2024-12-31', 'Δ 5 µm ✓')");
    makeGrid(QStringLiteral("select * from historytable where item = ?"), false, false,
             {QStringLiteral("Ü-7")});
    QAbstractItemModel* m = grid_->model();
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(m->data(m->index(0, 0)).toString(), QStringLiteral("Ü-7"));
    QCOMPARE(m->data(m->index(0, 1)).toString(), QStringLiteral("Prüfen"));
    QCOMPARE(m->data(m->index(0, 2)).toString(), ShortDate::format(QDate(2024, 12, 31)));
    // The insert leaves operative out, and a field without a value shows as empty text.
    QCOMPARE(m->data(m->index(0, 3)).toString(), QString());
    QCOMPARE(m->data(m->index(0, 5)).toString(), QStringLiteral("Δ 5 µm ✓"));
}

// The value typed into a cell of the Inspect row, and what the table must hold once the grid has
// left that row. An emptied text is stored as an empty string but an emptied date as NULL. A
// refused value leaves the old one, so those rows expect the seeded '2024-02-20' and 'Worn'.
void TestDataGrid::inPlaceEdit_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("text") << 4 << QStringLiteral("Out of tolerance") << QStringLiteral("results")
                          << QVariant(QStringLiteral("Out of tolerance")) << false;
    QTest::newRow("emptied text") << 4 << QString() << QStringLiteral("results")
                                  << QVariant(QString()) << false;
    QTest::newRow("short date") << 2 << ShortDate::format(QDate(2024, 3, 1))
                                << QStringLiteral("date") << QVariant(QStringLiteral("2024-03-01"))
                                << false;
    QTest::newRow("emptied date") << 2 << QString() << QStringLiteral("date") << QVariant()
                                  << false;
    QTest::newRow("no date") << 2 << QStringLiteral("next week") << QStringLiteral("date")
                             << QVariant(QStringLiteral("2024-02-20")) << true;
    QTest::newRow("too long") << 4 << QString(101, QLatin1Char('r')) << QStringLiteral("results")
                              << QVariant(QStringLiteral("Worn")) << true;
}

// Follows one typed value from the cell to the table: first pending in the row, then written or
// refused as the current cell moves to another row.
void TestDataGrid::inPlaceEdit() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(bool, refused);
    makeGrid(QStringLiteral("select * from historytable where item = ? order by actionreqd"), true,
             true, {QStringLiteral("P-1")});
    const QString before = grid_->cellText(1, column);
    // Reads the field from the table itself, past the grid. A column name can't be bound as a
    // parameter, so it is put into the text in quotes.
    const auto inFile = [&] {
        return folder_->scalar(
            QStringLiteral("select \"%1\" from historytable where actionreqd = 'Inspect'")
                .arg(field));
    };
    const QVariant original = inFile();
    editCell(1, column, typed);

    // Held as the row's pending value until the grid leaves the row.
    QCOMPARE(inFile(), original);
    // A refused text is gone from the cell at once, while an accepted one shows before it is
    // stored.
    QCOMPARE(grid_->cellText(1, column), refused ? before : typed);
    // Going up to row 0 leaves the edited row, which is what writes it; events are then run before
    // the table is read.
    QTest::keyClick(grid_, Qt::Key_Up);
    QCoreApplication::processEvents();
    QCOMPARE(grid_->currentIndex().row(), 0);
    QCOMPARE(inFile(), stored);
    if (refused) {
        // One message in all: leaving the row after a refusal must not bring a second.
        QCOMPARE(dialogs_->shown().size(), size_t(1));
        QCOMPARE(dialogs_->shown().front().title, widgets::Dialogs::applicationTitle());
        QVERIFY(!dialogs_->shown().front().text.isEmpty());
        QCOMPARE(grid_->cellText(1, column), before);
    } else {
        QVERIFY(dialogs_->shown().empty());
        QCOMPARE(grid_->cellText(1, column), typed);
    }
    QCOMPARE(folder_->count("historytable"), 3);
}

// Tries both ways into a cell, F2 and simply typing, and expects neither to open an editor or
// change the text.
void TestDataGrid::readOnlyGridOpensNoEditor() {
    makeGrid(QStringLiteral("select * from historytable"), false, false);
    grid_->setFocus();
    grid_->setCurrentIndex(grid_->model()->index(0, 4));
    QTest::keyClick(grid_, Qt::Key_F2);
    QTest::keyClicks(grid_, QStringLiteral("zz"));
    QVERIFY(!grid_->viewport()->findChild<QLineEdit*>());
    QCOMPARE(grid_->cellText(0, 4), QStringLiteral("In tolerance"));
}

void TestDataGrid::deleteKey_data() {
    QTest::addColumn<bool>("allowed");
    QTest::newRow("rows may be deleted") << true;
    QTest::newRow("rows may not be deleted") << false;
}

// Editing is allowed in both cases, so the right to delete is the only difference between them.
void TestDataGrid::deleteKey() {
    QFETCH(bool, allowed);
    makeGrid(QStringLiteral("select * from historytable order by item, actionreqd"), true, allowed);
    grid_->setFocus();
    grid_->setCurrentIndex(grid_->model()->index(1, 0));
    QTest::keyClick(grid_, Qt::Key_Delete);

    QVERIFY(dialogs_->shown().empty());  // no question is asked
    QCOMPARE(folder_->count("historytable"), allowed ? 2 : 3);
    QCOMPARE(
        folder_->scalar("select count(*) from historytable where actionreqd = 'Inspect'").toInt(),
        allowed ? 0 : 1);
    QCOMPARE(grid_->shownRowCount(), allowed ? 2 : 3);
    // With Inspect gone, the P-2 record moves up from row 2 to row 1.
    QCOMPARE(grid_->cellText(1, 0), allowed ? QStringLiteral("P-2") : QStringLiteral("P-1"));
}

void TestDataGrid::followsARefresh() {
    makeGrid(QStringLiteral("select * from historytable where item = ?"), false, false,
             {QStringLiteral("P-2")});
    QCOMPARE(grid_->shownRowCount(), 1);
    // The new parameters go to the control, not to the grid. After the refresh the grid must have
    // gone from the one row of P-2 to the two of P-1 by itself.
    data_->setRecordSource(QStringLiteral("select * from historytable where item = ?"),
                           {QStringLiteral("P-1")});
    data_->refresh();
    QCOMPARE(grid_->shownRowCount(), 2);
    QCOMPARE(grid_->cellText(0, 3), QStringLiteral("Ann"));
}

void TestDataGrid::unsavedCellsAreWrittenWhenTheControlLeavesTheRow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("refresh") << "refresh";
    QTest::newRow("close") << "close";
    QTest::newRow("another row's cell") << "cell";
    QTest::newRow("delete of another row") << "delete";
    QTest::newRow("scrolled out of view") << "scroll";
}

// Two cells of one row are kept unsaved together and written as the control leaves the row,
// whatever takes it there.
void TestDataGrid::unsavedCellsAreWrittenWhenTheControlLeavesTheRow() {
    QFETCH(QString, how);
    // Three records fit in view and would leave nothing to scroll. Items 'Z' sort after the seeded
    // ones, so Inspect stays row 1. The other cases do without them, as the delete case counts the
    // whole table.
    if (how == "scroll")
        for (int i = 0; i < 100; ++i)
            folder_->exec("insert into historytable(item, actionreqd) values ('Z', 'Check')");
    makeGrid(QStringLiteral("select * from historytable order by item, actionreqd"), true, true);
    editCell(1, 4, QStringLiteral("Cracked"));
    editCell(1, 5, QStringLiteral("Order a new one"));
    const QString inspect = QStringLiteral(
        "select results || '/' || notes from historytable where actionreqd = 'Inspect'");
    // Both cells are typed and the table still has the old pair: moving between cells of one row
    // writes nothing.
    QCOMPARE(folder_->scalar(inspect).toString(), QStringLiteral("Worn/Replace soon"));
    // The row source names the one record whose cells are unsaved.
    QCOMPARE(data_->rowSource().pendingRowid(),
             folder_->scalar("select rowid from historytable where actionreqd = 'Inspect'"));

    if (how == "refresh") {
        data_->refresh();
    } else if (how == "close") {
        data_->close();
    } else if (how == "cell") {
        // Reads a single row from the start of the list, the P-1 Calibrate record, and sets a cell
        // of it directly in the row source. Only one record can be pending, so Inspect has to be
        // written to make room, and the pending rowid changes to the first record.
        const auto first =
            data_->rowSource().windowRows(store::RowSource::WindowRead::First, nullptr, 0, 1);
        data_->rowSource().setPendingCell(first.at(0), QStringLiteral("operative"),
                                          QStringLiteral("Cy"));
        QCOMPARE(data_->rowSource().pendingRowid(),
                 folder_->scalar("select rowid from historytable where "
                                 "item = 'P-1' and actionreqd = 'Calibrate'"));
    } else if (how == "scroll") {
        QTest::keyClick(grid_, Qt::Key_PageDown);
        // Row 1 is out of view only when the window starts beyond it.
        QVERIFY(grid_->firstShownRow() > 1);
    } else {
        // Making row 2 current already leaves the edited row; deleting it must not lose the edit
        // either.
        grid_->setCurrentIndex(grid_->model()->index(2, 0));
        QTest::keyClick(grid_, Qt::Key_Delete);
        QCoreApplication::processEvents();
        QCOMPARE(folder_->count("historytable"), 2);
    }
    QCOMPARE(folder_->scalar(inspect).toString(), QStringLiteral("Cracked/Order a new one"));
    QVERIFY(dialogs_->shown().empty());
}

// A window torn down without closing its controls (the program ending at once) writes nothing.
void TestDataGrid::unsavedCellsAreLostWithoutAClose() {
    makeGrid(QStringLiteral("select * from historytable order by item, actionreqd"), true, true);
    editCell(0, 4, QStringLiteral("Out of tolerance"));
    QCOMPARE(grid_->cellText(0, 4), QStringLiteral("Out of tolerance"));
    // Destroys the control while the cell is still pending and without calling close() on it. The
    // reset in cleanup then finds a null pointer, which is harmless.
    window_.reset();
    QCOMPARE(folder_
                 ->scalar("select results from historytable where actionreqd = 'Calibrate' "
                          "and item = 'P-1'")
                 .toString(),
             QStringLiteral("In tolerance"));
}

// Supplies main() with a QApplication, which the widgets need. The moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDataGrid)
#include "tst_DataGrid.moc"
