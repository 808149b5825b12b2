#pragma once

#include <QStringList>
#include <QTableView>

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {

class DataGridModel;

// A grid showing the rows of a data control in fixed columns (caption and field). It holds only
// the rows that fit in view, read by key wherever they lie in a list of any length, and scrolls
// them with a scroll bar of its own over the whole list (Ctrl+Home and Ctrl+End, or the bar's
// ends, reach the first and the last rows at once). Per-grid rights: edit cells, delete rows
// (Delete key), add rows (none of the system's grids add rows). A row's edited cells are kept by
// the control's row source as that row's unsaved cells and written when the grid leaves the row
// (or the control leaves, refreshes or closes). A value the field refuses is reported through
// the dialog seam as it is typed, and nothing of it is kept. A cell is kept, and a row written
// or deleted, only over the row as the grid shows it: when another user changed or deleted it
// since, the one message says so, nothing is written, the row's unsaved cells are let go and
// the grid shows the rows as stored. The context menu saves the list as CSV. Tab and Shift+Tab
// leave the grid (an edited cell is kept first); the arrow keys move between its cells. Its
// accessible description tells the rows in view and the whole list's length.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    struct Column {
        QString caption;
        QString field;
    };

    DataGrid(const QString& name, QWidget* parent = nullptr);

    void bindTo(store::DataControl* control, const QList<Column>& columns);
    void setRights(bool editCells, bool deleteRows, bool addRows);
    void setHeadersVisible(bool shown);
    // Shows or hides the column of that field (a list's column that holds nothing on a register
    // that does not use what it tells); a hidden column is left out of the CSV too.
    void setFieldShown(const QString& field, bool shown);

    // Writes the grid's list to a CSV file; a failure is told through the dialog seam and leaves
    // the file as it was.
    bool saveAsCsv(const QString& path);
    // Writes the row with unsaved cells, as when the grid leaves it; a failure is told, and the
    // row's unsaved cells let go. For a form about to write the same rows itself.
    void writePendingRow();

    // What the grid shows, for tests and for reading, by place in the whole list: the rows
    // (counted by reading the list through when the grid has not met its end yet) and a cell's
    // text.
    int shownRowCount() const;
    QString cellText(int row, int column) const;
    // The place in the list of the first row in view (reckoned after a jump to the end, until
    // the first row is met again).
    qint64 firstShownRow() const;
    // The row key of the row under the current cell; 0 when there is none.
    qint64 currentRowid() const;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;  // opens the control when first shown
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void deleteCurrentRow();
    void fitColumnsOnce();   // widen columns to what the first rows shown hold
    void writeLeftRow();     // the row with unsaved cells, once the grid has moved off it
    void askAndSaveAsCsv();  // the context menu's "Save as CSV…"
    QString suggestedCsvName() const;
    // Moves the window (the current cell keeps its place in view): an edit is committed and a
    // row's unsaved cells written first, since the row under the current cell changes.
    void moveWindow(const std::function<void()>& move);
    void barMoved(int value);
    void showWindowOnBar();  // the bar's range and place from the window's
    void describeRowsInView();
    void fitCapacity();

    store::DataControl* control_ = nullptr;
    DataGridModel* model_;
    bool editCells_ = false;
    bool deleteRows_ = false;
    bool addRows_ = false;
    bool columnsFitted_ = false;
    bool settingBar_ = false;
    int leaving_ = 0;  // a Tab (1) or Shift+Tab (-1) from a closed cell still to move the focus
};

}  // namespace ostrel::widgets
