#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "store/Schema.h"
#include "widgets/DataGrid.h"

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {

// The rows of a data control as a table of fixed columns (caption, field). Rows are those the
// control has fetched so far; the view asks for more while it scrolls. Dates are shown and edited
// in the short date form and stored as yyyy-MM-dd.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using Column = DataGrid::Column;

    explicit DataGridModel(QObject* parent = nullptr);

    void setSource(store::DataControl* control, const QList<Column>& columns);
    void setEditable(bool editable) { editable_ = editable; }
    store::DataControl* control() const { return control_; }
    const QList<Column>& columns() const { return columns_; }
    // The column's place in the control's fields, -1 for a field the source lacks.
    int fieldPosition(int column) const { return positions_.value(column, -1); }

    // Reads the control's rows and fields anew (after a refresh, an add or a delete).
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void mapColumns();
    const QVariantList& values(int row) const;
    void rowsMayHaveChanged();

    store::DataControl* control_ = nullptr;
    QList<Column> columns_;
    QList<int> positions_;  // each column's place in the control's fields, -1 for none
    QList<store::FieldKind> kinds_;
    int rows_ = 0;
    bool editable_ = false;
    bool fetching_ = false;
    mutable bool readSinceReset_ = false;  // whether the view was given a row since the reset
    mutable int cachedRow_ = -1;
    mutable QVariantList cachedValues_;
};

}  // namespace ostrel::widgets
