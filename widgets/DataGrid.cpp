/*
 * Shows a data control's rows through a DataGridModel and turns the user's moves and keys into
 * writes, deletes and a CSV export. The first show opens the control if it has a database and a
 * record source, then reloads the model. Edited cells wait in the control until the current cell
 * reaches another row, when a queued call writes them. Reloads reset the model and so lose the
 * current cell, which is why the write and delete paths put it back afterwards.
 */
#include "widgets/DataGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSaveFile>

#include "store/DataControl.h"
#include "store/EngineError.h"
#include "widgets/CsvWriter.h"
#include "widgets/DataGridModel.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDialogs.h"

namespace ostrel::widgets {

DataGrid::DataGrid(const QString& name, QWidget* parent)
    : QTableView(parent), model_(new DataGridModel(this)) {
    setObjectName(name);
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(24);
    horizontalHeader()->setStretchLastSection(true);
    // Rows can first arrive by a reset or by a fetch, so both signals try the fit; the flag in
    // fitColumnsOnce lets it happen a single time.
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::fitColumnsOnce);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &DataGrid::fitColumnsOnce);
    // Narrow record selectors; fixed row heights, so that no row is measured to lay out.
    QHeaderView* selectors = verticalHeader();
    selectors->setSectionResizeMode(QHeaderView::Fixed);
    selectors->setDefaultSectionSize(fontMetrics().height() + 6);
    selectors->setMinimumSectionSize(fontMetrics().height() + 2);
    selectors->setFixedWidth(14);
    selectors->setHighlightSections(false);
    // Every list can be taken out to a spreadsheet.
    auto* saveCsv = new QAction(QStringLiteral("Save as CSV…"), this);
    saveCsv->setObjectName(QStringLiteral("saveAsCsv"));
    connect(saveCsv, &QAction::triggered, this, &DataGrid::askAndSaveAsCsv);
    addAction(saveCsv);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void DataGrid::askAndSaveAsCsv() {
    // The window title makes the suggested file name; a window without one falls back on the
    // grid's object name.
    QString name = window()->windowTitle().trimmed();
    if (name.isEmpty()) name = objectName();
    const QString path =
        FileDialogs::saveFileName(QStringLiteral("Save as CSV"), name + QStringLiteral(".csv"),
                                  QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (!path.isEmpty()) saveAsCsv(path);
}

bool DataGrid::saveAsCsv(const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure before
    // that leaves an existing file as it was.
    QSaveFile file(path);
    QString failure;
    if (!file.open(QIODevice::WriteOnly)) {
        failure = file.errorString();
    } else {
        CsvWriter csv(file);
        // The header row gives this list one entry per column. The same list is then overwritten
        // for each data row, so its size must stay the column count.
        QStringList fields;
        for (const Column& c : model_->columns()) fields << c.caption;
        bool written = csv.writeRow(fields);
        try {
            if (control_ && written)
                control_->forEachRow([&](const QVariantList& values) {
                    // The callback returns nothing and so can't end the walk: after a failed write
                    // the remaining rows are passed over.
                    if (!written) return;
                    for (int c = 0; c < fields.size(); ++c) {
                        // A column whose field the source lacks has position -1 and writes an
                        // empty cell, which keeps the later columns under their captions.
                        const int at = model_->fieldPosition(c);
                        fields[c] =
                            at >= 0 && at < values.size() ? values.at(at).toString() : QString();
                    }
                    written = csv.writeRow(fields);
                });
        } catch (const store::EngineError& error) {
            failure = error.text();
        }
        // An engine error's text is kept in preference to the file's own. The commit runs only
        // when nothing has failed, and can itself fail.
        if (!written && failure.isEmpty()) failure = file.errorString();
        if (failure.isEmpty() && !file.commit()) failure = file.errorString();
    }
    if (failure.isEmpty()) return true;
    file.cancelWriting();
    Dialogs::inform(QStringLiteral("The list could not be saved as %1: %2").arg(path, failure));
    return false;
}

void DataGrid::bindTo(store::DataControl* control, const QList<Column>& columns) {
    control_ = control;
    model_->setSource(control, columns);
    if (control_) connect(control_, &QObject::destroyed, this, [this] { control_ = nullptr; });
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    // Starting widths need no rows: the caption plus 16 pixels, or 14 times the width of an x if
    // that is more. With an x of 7 pixels, a caption of 60 gives max(76, 98) = 98.
    for (int c = 0; c < columns.size(); ++c)
        setColumnWidth(c, qMax(metrics.horizontalAdvance(columns.at(c).caption) + 16,
                               metrics.horizontalAdvance(QLatin1Char('x')) * 14));
}

void DataGrid::fitColumnsOnce() {
    // A hidden grid (one on a tab not chosen yet) is fitted when it first shows.
    if (columnsFitted_ || model_->rowCount() == 0 || !isVisible()) return;
    // Set only once there are rows and the grid is visible, so an early call on an empty or hidden
    // grid doesn't use up the one fit.
    columnsFitted_ = true;
    // Only the rows in view are measured (the view itself would measure every row read while it
    // is hidden or not laid out yet); a long text is capped so one cell can't take the grid.
    const int cap = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40;
    QHeaderView* header = horizontalHeader();
    const int precision = header->resizeContentsPrecision();
    // The precision is the number of rows sizeHintForColumn measures: a grid 400 pixels high with
    // 20-pixel rows gives 400 / 20 + 1 = 21. The inner qMax avoids a division by zero.
    header->setResizeContentsPrecision(
        qMax(1, height() / qMax(1, verticalHeader()->defaultSectionSize()) + 1));
    // Columns only grow here. With a cap of 280, a column of 98 whose contents need 300 becomes
    // 280, and one whose contents need 60 stays at 98.
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, qMax(columnWidth(c), qMin(sizeHintForColumn(c), cap)));
    header->setResizeContentsPrecision(precision);
}

void DataGrid::setRights(bool editCells, bool deleteRows, bool addRows) {
    editCells_ = editCells;
    deleteRows_ = deleteRows;
    addRows_ = addRows;  // no grid of the system adds rows; there is no new-row line
    // The edit right has to reach both sides: the model's flags say which cells may be edited, and
    // the triggers say which actions open an editor.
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
    return model_->rowCount();
}

QString DataGrid::cellText(int row, int column) const {
    return model_->data(model_->index(row, column)).toString();
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Writing resets the rows, which the view must not meet while it is changing its current
    // cell: the write follows once the move is done.
    if (control_ && control_->hasHeldCells() && current.isValid() &&
        current.row() != control_->heldRow())
        QMetaObject::invokeMethod(this, &DataGrid::writeLeftRow, Qt::QueuedConnection);
}

void DataGrid::writeLeftRow() {
    // Everything is checked again because the call was queued. If the user went from row 3 to row
    // 4 and back before it ran, the current row is the held row again and its cells stay held.
    const QModelIndex current = currentIndex();
    if (!control_ || !control_->hasHeldCells() || !current.isValid() ||
        current.row() == control_->heldRow())
        return;
    try {
        control_->writeHeldCells();
    } catch (const store::EngineError& error) {
        // The row could not be written (another writer changed it since): what it holds is let
        // go and the grid shows what the file holds.
        control_->dropHeldCells();
        Dialogs::inform(error.text());
        model_->reload();
    }
    // A model reset clears the current cell. The row saved before the write is chosen again,
    // limited to the last row: row 9 of a list now 8 rows long becomes row 7.
    const int rows = model_->rowCount();
    if (rows > 0 && !currentIndex().isValid())
        setCurrentIndex(model_->index(qMin(current.row(), rows - 1), current.column()));
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    // Outside an open editor a plain Delete stops here even without the right to delete. Inside
    // one it goes on to the base class.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier &&
        state() != QAbstractItemView::EditingState) {
        if (deleteRows_) deleteCurrentRow();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // Fits rows that were read while the grid was hidden. If the control is opened below, the
    // reload's reset signal runs the fit again for the new rows.
    fitColumnsOnce();
    if (!control_ || control_->isOpen()) return;
    if (control_->databaseName().isEmpty() || control_->recordSource().isEmpty()) return;
    control_->openIfNeeded();
    model_->reload();
}

void DataGrid::deleteCurrentRow() {
    const QModelIndex current = currentIndex();
    if (!control_ || !current.isValid()) return;
    // Row and column are copied out because the reload makes the model index invalid.
    const int row = current.row();
    const int column = current.column();
    try {
        control_->deleteRow(row);
    } catch (const store::EngineError& error) {
        Dialogs::inform(error.text());
        return;
    }
    model_->reload();
    const int rows = model_->rowCount();
    // The cursor stays at the same place in the list, or moves up when the last row went: deleting
    // row 4 of five rows selects row 3.
    if (rows > 0) setCurrentIndex(model_->index(qMin(row, rows - 1), column));
}

}  // namespace ostrel::widgets
