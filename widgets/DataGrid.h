#pragma once

#include <QStringList>
#include <QTableView>

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {

class DataGridModel;

// A grid showing the rows of a data control in fixed columns (caption and field), fetching rows
// lazily and holding a bounded window of them. Per-grid rights: edit cells, delete rows (Delete
// key), add rows (none of the system's grids add rows). A row's edited cells are held by the data
// control as that row's pending values and written when the grid leaves the row (or the control
// leaves, refreshes or closes). A value the field refuses is reported through the dialog seam as
// it is typed, and nothing of it is held.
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

    // Writes every row of the grid's list to a CSV file (a header row of the captions, then the
    // columns shown, dates as yyyy-MM-dd), replacing the file only when all of it was written.
    // A failure is told through the dialog seam and leaves the file as it was.
    bool saveAsCsv(const QString& path);

    // What the grid shows, for tests and for reading: rows fetched so far and a cell's text.
    int shownRowCount() const;
    QString cellText(int row, int column) const;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;  // opens the control when first shown

private:
    void deleteCurrentRow();
    void writeLeftRow();     // the held row, once the grid has moved off it
    void askAndSaveAsCsv();  // the context menu's \"Save as CSV…\"
    void fitColumnsOnce();   // widen columns to what the first rows shown hold

    store::DataControl* control_ = nullptr;
    DataGridModel* model_;
    bool editCells_ = false;
    bool deleteRows_ = false;
    bool addRows_ = false;
    bool columnsFitted_ = false;
};

}  // namespace ostrel::widgets
