#include "widgets/grid/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QWheelEvent>

#include "store/base/EngineError.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"
#include "widgets/grid/DataGridModel.h"
#include "widgets/grid/GridCsvExport.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FileDialogs.h"

namespace ostrel::widgets {

DataGrid::DataGrid(const QString& name, QWidget* parent)
    : QTableView(parent), model_(new DataGridModel(this)) {
    setObjectName(name);
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab and Shift+Tab leave the grid for the form's next and previous controls; the arrow keys
    // move between its cells.
    setTabKeyNavigation(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(24);
    horizontalHeader()->setStretchLastSection(true);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::fitColumnsOnce);
    // Narrow record selectors; fixed row heights, so that no row is measured to lay out.
    QHeaderView* selectors = verticalHeader();
    selectors->setSectionResizeMode(QHeaderView::Fixed);
    selectors->setDefaultSectionSize(fontMetrics().height() + 6);
    selectors->setMinimumSectionSize(fontMetrics().height() + 2);
    selectors->setFixedWidth(14);
    selectors->setHighlightSections(false);
    // The vertical bar stands for the whole list, not for the rows the view holds: the view
    // never scrolls them itself, the grid moves its window. The bar moves it when let go.
    QScrollBar* bar = verticalScrollBar();
    bar->setTracking(false);
    connect(bar, &QScrollBar::valueChanged, this, &DataGrid::barMoved);
    connect(model_, &DataGridModel::windowMoved, this, &DataGrid::showWindowOnBar);
    // Every list can be taken out to a spreadsheet.
    auto* saveCsv = new QAction(QStringLiteral("Save as CSV…"), this);
    saveCsv->setObjectName(QStringLiteral("saveAsCsv"));
    connect(saveCsv, &QAction::triggered, this, &DataGrid::askAndSaveAsCsv);
    addAction(saveCsv);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void DataGrid::bindTo(store::DataControl* control, const QList<Column>& columns) {
    control_ = control;
    model_->setSource(control, columns);
    if (control_) connect(control_, &QObject::destroyed, this, [this] { control_ = nullptr; });
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    for (int c = 0; c < columns.size(); ++c)
        setColumnWidth(c, qMax(metrics.horizontalAdvance(columns.at(c).caption) + 16,
                               metrics.horizontalAdvance(QLatin1Char('x')) * 14));
}

void DataGrid::fitColumnsOnce() {
    // A hidden grid (one on a tab not chosen yet) is fitted when it first shows.
    if (columnsFitted_ || model_->rowCount() == 0 || !isVisible()) return;
    columnsFitted_ = true;
    // Only the rows in view are there to measure; a long text is capped so one cell can't take
    // the grid.
    const int cap = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40;
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, qMax(columnWidth(c), qMin(sizeHintForColumn(c), cap)));
}

void DataGrid::setRights(bool editCells, bool deleteRows, bool addRows) {
    editCells_ = editCells;
    deleteRows_ = deleteRows;
    addRows_ = addRows;  // no grid of the system adds rows; there is no new-row line
    model_->setEditable(editCells);
    setEditTriggers(editCells
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                        : QAbstractItemView::NoEditTriggers);
}

void DataGrid::setHeadersVisible(bool shown) {
    horizontalHeader()->setVisible(shown);
}

int DataGrid::shownRowCount() const {
    if (model_->counted()) return int(model_->total());
    if (!control_) return 0;
    // Counted here by reading the list through, as the grid has not met its end yet.
    using Read = store::RowSource::WindowRead;
    constexpr int Chunk = 4096;
    const store::RowSource& rows = control_->rowSource();
    qint64 count = 0;
    std::vector<store::ResultRow> read = rows.windowRows(Read::First, nullptr, 0, Chunk);
    while (!read.empty()) {
        count += qint64(read.size());
        if (int(read.size()) < Chunk) break;
        read = rows.windowRows(Read::After, &read.back(), count, Chunk);
    }
    return int(count);
}

QString DataGrid::cellText(int row, int column) const {
    if (model_->atStart() || model_->counted()) {
        const qint64 inWindow = row - model_->top();
        if (inWindow >= 0 && inWindow < model_->rowCount())
            return model_->data(model_->index(int(inWindow), column)).toString();
    }
    if (!control_) return QString();
    try {
        const store::RowSource& rows = control_->rowSource();
        const auto read = rows.windowRows(store::RowSource::WindowRead::AtOffset, nullptr, row, 1);
        return read.empty() ? QString() : model_->shown(rows.shownValues(read.front()), column);
    } catch (const store::EngineError&) {
        return QString();
    }
}

qint64 DataGrid::firstShownRow() const {
    return model_->top();
}

void DataGrid::setFieldShown(const QString& field, bool shown) {
    for (int c = 0; c < int(model_->columns().size()); ++c)
        if (model_->columns()[c].field == field) setColumnHidden(c, !shown);
}

bool DataGrid::saveAsCsv(const QString& path) {
    QList<int> hidden;
    for (int c = 0; c < model_->columnCount(); ++c)
        if (isColumnHidden(c)) hidden << c;
    const QString failure = GridCsvExport::save(path, *model_, hidden);
    if (failure.isEmpty()) return true;
    Dialogs::inform(QStringLiteral("The list could not be saved as %1: %2").arg(path, failure));
    return false;
}

// The name a saved list is offered under: the caption of the tab that holds the grid, else its
// window's caption, made fit for a file name (no separators, one blank between words).
QString DataGrid::suggestedCsvName() const {
    QString name;
    for (const QWidget* w = parentWidget(); w && name.isEmpty(); w = w->parentWidget())
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(this)) name = tabs->tabText(i);
    if (name.isEmpty()) name = window()->windowTitle();
    name.remove(QLatin1Char('&'));
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
    name = name.simplified();
    if (name.isEmpty()) name = objectName();
    return name + QStringLiteral(".csv");
}

void DataGrid::askAndSaveAsCsv() {
    const QString name = suggestedCsvName();
    const QString path = FileDialogs::saveFileName(
        QStringLiteral("Save as CSV"), name, QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (!path.isEmpty()) saveAsCsv(path);
}

// ---- the window behind the scroll bar ----

void DataGrid::fitCapacity() {
    const int rowHeight = qMax(1, verticalHeader()->defaultSectionSize());
    const int rows = qMax(1, viewport()->height() / rowHeight);
    if (rows == model_->capacity()) return;
    const QModelIndex current = currentIndex();
    model_->setCapacity(rows);
    if (current.isValid() && !currentIndex().isValid() && model_->rowCount() > 0)
        setCurrentIndex(
            model_->index(qMin(current.row(), model_->rowCount() - 1), current.column()));
}

void DataGrid::showWindowOnBar() {
    QScrollBar* bar = verticalScrollBar();
    const qint64 total = model_->total();
    const int last = int(qBound(qint64(0), total - model_->capacity(), qint64(INT_MAX)));
    settingBar_ = true;
    bar->setRange(0, model_->atStart() && model_->atEnd() ? 0 : qMax(last, 1));
    bar->setPageStep(model_->capacity());
    bar->setSingleStep(1);
    {
        // The bar only shows where the window lies: the view must not hear of the move, since
        // it asks the display where the pointer is on every change of the bar (a round trip to
        // the X server on each key). The view's rows never scroll, so nothing else follows.
        const QSignalBlocker quiet(bar);
        bar->setValue(model_->atEnd() ? bar->maximum() : int(qMin<qint64>(model_->top(), INT_MAX)));
    }
    settingBar_ = false;
    describeRowsInView();
}

// The view holds only the rows in view: assistive technology is told which they are, and how
// long the whole list is (reckoned until the grid has met both its ends).
void DataGrid::describeRowsInView() {
    const qint64 total = model_->total();
    const int held = model_->rowCount();
    QString text;
    if (held == 0)
        text = QStringLiteral("No rows");
    else
        text = QStringLiteral("Rows ") + QString::number(model_->top() + 1) +
               QStringLiteral(" to ") + QString::number(model_->top() + held) +
               (model_->counted() ? QStringLiteral(" of ") : QStringLiteral(" of about ")) +
               QString::number(qMax(total, model_->top() + held));
    if (text != accessibleDescription()) setAccessibleDescription(text);
}

void DataGrid::barMoved(int value) {
    if (settingBar_) return;
    const int last = verticalScrollBar()->maximum();
    moveWindow([&] {
        if (value <= 0)
            model_->toStart();
        else if (value >= last)
            model_->toEnd();
        else
            model_->scrollBy(value - model_->top());
    });
}

void DataGrid::moveWindow(const std::function<void()>& move) {
    if (state() == QAbstractItemView::EditingState)
        QTableView::currentChanged(QModelIndex(), currentIndex());  // commits and closes it
    writePendingRow();
    const QModelIndex current = currentIndex();
    move();
    showWindowOnBar();
    if (current.isValid() && !currentIndex().isValid() && model_->rowCount() > 0)
        setCurrentIndex(
            model_->index(qMin(current.row(), model_->rowCount() - 1), current.column()));
}

void DataGrid::updateGeometries() {
    settingBar_ = true;
    QTableView::updateGeometries();
    settingBar_ = false;
    showWindowOnBar();
}

void DataGrid::scrollContentsBy(int dx, int dy) {
    Q_UNUSED(dy);  // every row held is in view; the window moves instead
    QTableView::scrollContentsBy(dx, 0);
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QScrollBar* bar = verticalScrollBar();
    const int value = bar->value();
    const QSignalBlocker blocker(bar);
    QTableView::scrollTo(index, hint);
    bar->setValue(value);
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitCapacity();
}

void DataGrid::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0 || event->modifiers() != Qt::NoModifier) return QTableView::wheelEvent(event);
    moveWindow([&] { model_->scrollBy(-3 * qint64(notches)); });
    event->accept();
}

// ---- rows ----

qint64 DataGrid::currentRowid() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? model_->rowid(current.row()) : 0;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Writing resets the rows, which the view must not meet while it is changing its current
    // cell: the write follows once the move is done.
    if (control_ && control_->rowSource().hasPendingCells() && current.isValid() &&
        model_->rowid(current.row()) != control_->rowSource().pendingRowid())
        QMetaObject::invokeMethod(this, &DataGrid::writeLeftRow, Qt::QueuedConnection);
}

void DataGrid::writePendingRow() {
    if (!control_ || !control_->rowSource().hasPendingCells()) return;
    try {
        control_->rowSource().writePendingCells();
    } catch (const store::EngineError& error) {
        // The row could not be written (another writer changed it since): what it holds is let
        // go and the grid shows what the file holds.
        control_->rowSource().dropPendingCells();
        Dialogs::inform(error.text());
        model_->reload();
    }
}

void DataGrid::writeLeftRow() {
    const QModelIndex current = currentIndex();
    if (!control_ || !control_->rowSource().hasPendingCells() || !current.isValid() ||
        model_->rowid(current.row()) == control_->rowSource().pendingRowid())
        return;
    writePendingRow();
    const int rows = model_->rowCount();
    if (rows > 0 && !currentIndex().isValid())
        setCurrentIndex(model_->index(qMin(current.row(), rows - 1), current.column()));
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    const bool editing = state() == QAbstractItemView::EditingState;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier && !editing) {
        if (deleteRows_ && (!control_ || control_->writable())) deleteCurrentRow();
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int column = current.isValid() ? current.column() : 0;
    const int last = model_->rowCount() - 1;
    const auto keepRow = [&](int to) {
        if (model_->rowCount() > 0)
            setCurrentIndex(model_->index(qBound(0, to, model_->rowCount() - 1), column));
        event->accept();
    };
    if (modifiers == Qt::ControlModifier && !editing &&
        (event->key() == Qt::Key_End || event->key() == Qt::Key_Home)) {
        const bool end = event->key() == Qt::Key_End;
        moveWindow([&] { end ? model_->toEnd() : model_->toStart(); });
        if (model_->rowCount() > 0)
            setCurrentIndex(model_->index(end ? model_->rowCount() - 1 : 0,
                                          end ? model_->columnCount() - 1 : 0));
        event->accept();
        return;
    }
    if (modifiers == Qt::NoModifier || modifiers == Qt::KeypadModifier) {
        switch (event->key()) {
            case Qt::Key_Down:
                if (row < last || model_->atEnd()) break;
                moveWindow([&] { model_->scrollBy(1); });
                return keepRow(row);
            case Qt::Key_Up:
                if (row > 0 || model_->atStart()) break;
                moveWindow([&] { model_->scrollBy(-1); });
                return keepRow(0);
            case Qt::Key_PageDown:
            case Qt::Key_PageUp: {
                if (editing) break;
                const bool down = event->key() == Qt::Key_PageDown;
                qint64 moved = 0;
                moveWindow([&] {
                    moved = model_->scrollBy(down ? model_->capacity() : -model_->capacity());
                });
                return keepRow(moved != 0 ? row : down ? model_->rowCount() - 1 : 0);
            }
            default:
                break;
        }
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab in a cell being edited keeps the cell and leaves the grid, as Tab does outside a cell.
    const bool leave = hint == QAbstractItemDelegate::EditNextItem ||
                       hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, leave ? QAbstractItemDelegate::NoHint : hint);
    if (!leave) return;
    // The key may still go on to move the focus by itself (from the grid now); if it does not,
    // the grid moves it once the key is done with.
    setFocus(Qt::TabFocusReason);
    leaving_ = hint == QAbstractItemDelegate::EditNextItem ? 1 : -1;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (leaving_ != 0) focusNextPrevChild(leaving_ > 0);
        },
        Qt::QueuedConnection);
}

bool DataGrid::focusNextPrevChild(bool next) {
    // From a cell's editor the window goes on from the grid: the editor, the last control made,
    // would lead anywhere. The cell is kept first.
    leaving_ = 0;
    QWidget* focused = QApplication::focusWidget();
    if (state() == QAbstractItemView::EditingState && focused &&
        viewport()->isAncestorOf(focused)) {
        commitData(focused);
        QTableView::closeEditor(focused, QAbstractItemDelegate::NoHint);
        setFocus(Qt::TabFocusReason);
    }
    return QTableView::focusNextPrevChild(next);
}

void DataGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    fitCapacity();
    fitColumnsOnce();
    if (!control_ || control_->isOpen()) return;
    if (control_->databaseName().isEmpty() || control_->recordSource().isEmpty()) return;
    control_->openIfNeeded();
    model_->reload();
}

void DataGrid::deleteCurrentRow() {
    const QModelIndex current = currentIndex();
    if (!control_ || !current.isValid()) return;
    const int row = current.row();
    const int column = current.column();
    const std::optional<store::ResultRow> shown = model_->shownRow(row);
    if (!shown) return;
    try {
        // Only while the file still holds the row as shown: another user's change is not lost.
        control_->rowSource().deleteRow(*shown);
    } catch (const store::EngineError& error) {
        // Told once; a row another user changed or deleted is shown again as it is stored.
        Dialogs::inform(error.text());
        return;
    }
    model_->reload();
    const int rows = model_->rowCount();
    if (rows > 0) setCurrentIndex(model_->index(qMin(row, rows - 1), column));
}

}  // namespace ostrel::widgets
