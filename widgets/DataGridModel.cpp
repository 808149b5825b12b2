/*
 * Presents a data control's fetched rows to the view as a table of fixed columns. Each reset maps
 * the columns to field positions and kinds, and cell reads then go through a cache of one row.
 * Edits are handed to the control as held cells, not written here. Anything that may alter a row's
 * values must clear the cache before the view is told, or the view would read the old values
 * again.
 */
#include "widgets/DataGridModel.h"

#include "store/DataControl.h"
#include "store/EngineError.h"
#include "widgets/Dialogs.h"
#include "widgets/SourceField.h"

namespace ostrel::widgets {

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataGridModel::setSource(store::DataControl* control, const QList<Column>& columns) {
    // Without this, signals from the previous control would go on resetting a model that no longer
    // shows it.
    if (control_) disconnect(control_, nullptr, this, nullptr);
    beginResetModel();
    control_ = control;
    columns_ = columns;
    rows_ = 0;
    cachedRow_ = -1;
    readSinceReset_ = false;
    mapColumns();
    if (control_ && control_->isOpen()) rows_ = control_->fetchedRowCount();
    endResetModel();
    if (!control_) return;
    // The columns are kept, so the captions still show over an empty table once the control is
    // gone.
    connect(control_, &QObject::destroyed, this, [this] {
        beginResetModel();
        control_ = nullptr;
        rows_ = 0;
        cachedRow_ = -1;
        endResetModel();
    });
    connect(control_, &store::DataControl::rowsChanged, this, [this] {
        // A fetch announces its own new rows as an insertion. A reload in the middle of it would
        // reset the view and lose its current cell.
        if (!fetching_) reload();
    });
    connect(control_, &store::DataControl::rowChanged, this, &DataGridModel::rowsMayHaveChanged);
}

void DataGridModel::reload() {
    beginResetModel();
    cachedRow_ = -1;
    readSinceReset_ = false;
    mapColumns();
    rows_ = control_ && control_->isOpen() ? control_->fetchedRowCount() : 0;
    endResetModel();
}

void DataGridModel::mapColumns() {
    // Both lists get one entry per column before any early return, so data and flags can index
    // them by column even with no control.
    positions_ = QList<int>(columns_.size(), -1);
    kinds_ = QList<store::FieldKind>(columns_.size(), store::FieldKind::Text);
    if (!control_) return;
    // A closed control gives no names, so every position stays -1 and the cells are empty until a
    // reload after opening.
    const QStringList names = control_->isOpen() ? control_->fieldNames() : QStringList();
    const store::TableDef* table = SourceField::table(*control_);
    for (qsizetype c = 0; c < columns_.size(); ++c) {
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(columns_[c].field, Qt::CaseInsensitive) == 0) {
                positions_[c] = i;
                break;
            }
        kinds_[c] = SourceField::kind(table, columns_[c].field);
    }
}

void DataGridModel::rowsMayHaveChanged() {
    // A row written through the control's current row shows its new values.
    cachedRow_ = -1;
    // Right after a reset the view has read no row yet: nothing it shows can be out of date.
    if (!readSinceReset_) return;
    if (rows_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

const QVariantList& DataGridModel::values(int row) const {
    readSinceReset_ = true;
    if (row != cachedRow_) {
        // The view asks cell by cell, so a row of six columns costs one read of the control. The
        // row is marked as cached before the read: one that fails stays cached as empty, and isn't
        // tried again for each of its cells.
        cachedRow_ = row;
        try {
            cachedValues_ = control_ ? control_->rowValues(row) : QVariantList();
        } catch (const store::EngineError&) {
            cachedValues_.clear();
        }
    }
    return cachedValues_;
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const int position = positions_[index.column()];
    // A missing field shows as empty text and never touches the control.
    if (position < 0) return QString();
    const QVariantList& row = values(index.row());
    if (position >= row.size()) return QString();
    return SourceField::shown(row.at(position), kinds_[index.column()]);
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return QString();  // record selectors carry no numbers
    if (section < 0 || section >= columns_.size()) return QVariant();
    return columns_[section].caption;
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable_ && positions_[index.column()] >= 0) result |= Qt::ItemIsEditable;
    return result;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable_ || role != Qt::EditRole || !index.isValid() || !control_) return false;
    const int column = index.column();
    if (positions_[column] < 0) return false;
    const QString text = value.toString();
    // The comparison is with the text as shown, so closing an editor without a change holds
    // nothing.
    if (text == data(index, Qt::EditRole).toString()) return false;  // nothing to write
    try {
        control_->holdCell(index.row(), columns_[column].field,
                           SourceField::stored(text, kinds_[column]));
    } catch (const store::EngineError& error) {
        // Nothing was stored; the cell keeps showing the stored value.
        cachedRow_ = -1;
        Dialogs::inform(error.text());
        emit dataChanged(index, index);
        return false;
    }
    cachedRow_ = -1;
    // The whole row is announced, not just the edited cell, since the row is read anew from the
    // control.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

bool DataGridModel::canFetchMore(const QModelIndex& parent) const {
    if (parent.isValid() || !control_ || !control_->isOpen()) return false;
    try {
        return control_->canFetchMore();
    } catch (const store::EngineError&) {
        // Reporting no more rows on an error keeps it out of the view's own calls.
        return false;
    }
}

void DataGridModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !control_ || !control_->isOpen()) return;
    fetching_ = true;
    // Starting from the present count means a failed fetch inserts nothing.
    int fetched = rows_;
    try {
        control_->fetchMore();
        fetched = control_->fetchedRowCount();
    } catch (const store::EngineError&) {
        // The rows read so far stay; the view may ask again.
    }
    fetching_ = false;
    if (fetched <= rows_) return;
    // The range is inclusive: going from 50 rows to 80 inserts 50 to 79. The count must change
    // between the begin and end calls, as Qt requires.
    beginInsertRows(QModelIndex(), rows_, fetched - 1);
    rows_ = fetched;
    endInsertRows();
}

}  // namespace ostrel::widgets
