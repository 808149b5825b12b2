#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <optional>
#include <vector>

#include "store/reading/ResultRow.h"
#include "store/schema/Schema.h"
#include "widgets/grid/DataGrid.h"

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {

// The rows of a data control's list that a grid shows: a window of as many rows as fit, anywhere
// in a list of any length, read by key next to the rows it holds (or from the first or the last
// row) and never by counting, so that the view keeps nothing per row of the list. Where the window
// lies is exact once the list was walked from its first row; after a jump to the end it is
// reckoned from the table's size until the first row is met. Dates are shown and edited in the
// short date form and stored as yyyy-MM-dd.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using Column = DataGrid::Column;

    explicit DataGridModel(QObject* parent = nullptr);

    void setSource(store::DataControl* control, const QList<Column>& columns);
    void setEditable(bool editable) { editable_ = editable; }
    // Cells are edited where the grid allows it and the register takes the user's writes.
    bool editable() const;
    store::DataControl* control() const { return control_; }
    const QList<Column>& columns() const { return columns_; }
    // The column's place in the control's fields, -1 for a field the source lacks.
    int fieldPosition(int column) const { return positions_.value(column, -1); }

    // Reads the window again where it lies, or from the first row when the control opened its
    // record source anew since.
    void reload();
    void setCapacity(int rows);  // how many rows fit the view; the window is read again

    // Moves of the window. scrollBy gives how far it moved.
    // The first rows; after the control opened its record source anew, as it read them.
    void toStart(bool asRefreshed = false);
    void toEnd();
    qint64 scrollBy(qint64 rows);
    void jumpTo(qint64 position);

    int capacity() const { return capacity_; }
    qint64 top() const { return top_; }  // the list position of the window's first row
    bool atStart() const { return top_ == 0 && exact_; }
    bool atEnd() const { return atEnd_; }
    bool counted() const { return counted_; }
    // The list's length: counted, or reckoned while it isn't.
    qint64 total() const;
    qint64 rowid(int row) const;  // of a window row, 0 for none
    // A window row as it was read and is shown (unsaved cells aside), none for no row.
    std::optional<store::ResultRow> shownRow(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // A value of a row of the control as the grid shows it.
    QString shown(const QVariantList& values, int column) const;
    QString shown(const store::CellValues& values, int column) const;

signals:
    void windowMoved();  // the window lies elsewhere, or the list's length is known better

private:
    void mapColumns();
    void show(std::vector<store::ResultRow> rows);
    void learnEnd();
    void clear();
    void forgetAhead();
    std::vector<store::ResultRow> readAfter(qint64 wanted);

    static constexpr int ReadAhead = 256;

    store::DataControl* control_ = nullptr;
    QList<Column> columns_;
    QList<int> positions_;  // each column's place in the control's fields, -1 for none
    QList<store::FieldKind> kinds_;
    QList<bool> writable_;  // a field of the table, not a derived column
    std::vector<store::ResultRow> rows_;
    // Read past the window's last row, not shown yet: those from aheadFrom_ on.
    std::vector<store::ResultRow> ahead_;
    size_t aheadFrom_ = 0;
    bool aheadEnds_ = false;  // the list ends with the last of them
    size_t aheadLeft() const { return ahead_.size() - aheadFrom_; }
    int capacity_ = 32;
    int opening_ = -1;  // the control's openings() the window was read for
    qint64 top_ = 0;
    bool exact_ = true;  // top_ counted from the first row
    bool atEnd_ = false;
    bool counted_ = false;  // total_ is the list's length
    qint64 total_ = 0;
    mutable qint64 estimate_ = -1;  // the control's reckoning of the list's length, once asked
    bool editable_ = false;
    bool settingData_ = false;
    bool reloadQueued_ = false;  // a read again after another control's write is to come
};

}  // namespace ostrel::widgets
