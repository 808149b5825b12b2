#include "widgets/grid/DataGridModel.h"

#include <algorithm>

#include "store/base/EngineError.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"
#include "widgets/bound/SourceField.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::widgets {

using store::DataControl;
using store::ResultRow;
using Read = store::RowSource::WindowRead;

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataGridModel::setSource(DataControl* control, const QList<Column>& columns) {
    if (control_) disconnect(control_, nullptr, this, nullptr);
    beginResetModel();
    control_ = control;
    columns_ = columns;
    rows_.clear();
    opening_ = -1;
    mapColumns();
    endResetModel();
    if (!control_) return;
    connect(control_, &QObject::destroyed, this, [this] {
        beginResetModel();
        control_ = nullptr;
        rows_.clear();
        endResetModel();
    });
    // The control's refreshes read at once the rows the grid shows first (and one more).
    control_->rowSource().setFirstRowsShown(capacity_ + 1);
    connect(control_, &DataControl::rowsChanged, this, &DataGridModel::reload);
    // A list another control wrote into is read again only where it shows the row written: a
    // list of many rows sorted by the engine is not read again for a row it does not show. It is
    // read once the handler that wrote is done, and not at all when that handler refreshes the
    // list itself (as a form often does after its write).
    connect(control_, &DataControl::rowWrittenElsewhere, this, [this](qint64 rowid) {
        if (reloadQueued_ ||
            std::none_of(rows_.begin(), rows_.end(),
                         [&](const store::ResultRow& row) { return row.rowid == rowid; }))
            return;
        reloadQueued_ = true;
        // Not inside a message box's own loop: the list changes once the box is answered.
        QMetaObject::invokeMethod(
            this,
            [this] {
                widgets::Dialogs::afterBoxes(this, [this] {
                    if (reloadQueued_) reload();
                });
            },
            Qt::QueuedConnection);
    });
    if (control_->isOpen()) reload();
}

void DataGridModel::mapColumns() {
    positions_ = QList<int>(columns_.size(), -1);
    kinds_ = QList<store::FieldKind>(columns_.size(), store::FieldKind::Text);
    writable_ = QList<bool>(columns_.size(), false);
    if (!control_) return;
    const QStringList names = control_->isOpen() ? control_->fieldNames() : QStringList();
    const store::TableDef* table = SourceField::table(*control_);
    for (qsizetype c = 0; c < columns_.size(); ++c) {
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(columns_[c].field, Qt::CaseInsensitive) == 0) {
                positions_[c] = i;
                break;
            }
        kinds_[c] = SourceField::kind(table, columns_[c].field);
        writable_[c] = table && table->field(columns_[c].field);  // not a derived column
    }
}

void DataGridModel::clear() {
    top_ = 0;
    exact_ = true;
    atEnd_ = false;
    counted_ = false;
    total_ = 0;
}

// Puts rows in the window: a reset when their number changes, else new values in place.
void DataGridModel::show(std::vector<ResultRow> rows) {
    if (rows.size() != rows_.size()) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    } else {
        rows_ = std::move(rows);
        if (!rows_.empty() && !columns_.empty())
            emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, columnCount() - 1));
    }
    emit windowMoved();
}

void DataGridModel::learnEnd() {
    if (aheadEnds_ && exact_) {
        counted_ = true;
        total_ = top_ + qint64(rows_.size()) + qint64(aheadLeft());
    } else if (atEnd_ && exact_) {
        counted_ = true;
        total_ = top_ + qint64(rows_.size());
    }
}

void DataGridModel::reload() {
    reloadQueued_ = false;
    forgetAhead();
    if (settingData_) {
        // Unsaved cells written while a cell is given its value: read again once that is done.
        QMetaObject::invokeMethod(this, &DataGridModel::reload, Qt::QueuedConnection);
        return;
    }
    if (!control_ || !control_->isOpen()) {
        beginResetModel();
        rows_.clear();
        clear();
        mapColumns();
        endResetModel();
        emit windowMoved();
        return;
    }
    try {
        if (control_->rowSource().openings() != opening_ || rows_.empty()) {
            opening_ = control_->rowSource().openings();
            mapColumns();
            counted_ = false;
            estimate_ = -1;
            toStart(true);
            return;
        }
        // The same list changed: the window is read again from the row before its first.
        const qint64 top = top_;
        const bool exact = exact_;
        std::vector<ResultRow> before =
            control_->rowSource().readsByKey()
                ? control_->rowSource().windowRows(Read::Before, &rows_.front(), 0, 1)
                : std::vector<ResultRow>();
        if (before.empty() && control_->rowSource().readsByKey()) {
            toStart();
            return;
        }
        std::vector<ResultRow> rows =
            control_->rowSource().readsByKey()
                ? control_->rowSource().windowRows(Read::After, &before.front(), 0, capacity_)
                : control_->rowSource().windowRows(Read::AtOffset, nullptr, top, capacity_);
        counted_ = false;
        atEnd_ = int(rows.size()) < capacity_;
        top_ = top;
        exact_ = exact;
        // Rows gone from the end: the window shows the last rows again, as many as fit.
        if (atEnd_ && !(exact && top == 0)) return toEnd();
        show(std::move(rows));
        learnEnd();
    } catch (const store::EngineError&) {
        // What was shown stays; the next move reads again.
    }
}

void DataGridModel::setCapacity(int rows) {
    rows = qMax(1, rows);
    if (rows == capacity_) return;
    capacity_ = rows;
    if (control_) control_->rowSource().setFirstRowsShown(capacity_ + 1);
    forgetAhead();
    if (!control_ || !control_->isOpen() || rows_.empty()) return;
    if (atEnd_ && !atStart()) return toEnd();
    try {
        const qint64 top = top_;
        const bool exact = exact_;
        std::vector<ResultRow> rows = {rows_.front()};
        std::vector<ResultRow> more =
            control_->rowSource().readsByKey()
                ? control_->rowSource().windowRows(Read::After, &rows_.front(), 0, capacity_ - 1)
                : control_->rowSource().windowRows(Read::AtOffset, nullptr, top + 1, capacity_ - 1);
        atEnd_ = int(more.size()) < capacity_ - 1;
        rows.insert(rows.end(), std::make_move_iterator(more.begin()),
                    std::make_move_iterator(more.end()));
        top_ = top;
        exact_ = exact;
        show(std::move(rows));
        learnEnd();
    } catch (const store::EngineError&) {
    }
}

void DataGridModel::toStart(bool asRefreshed) {
    if (!control_) return;
    forgetAhead();
    try {
        // One row more than fits tells whether a list that fills the view goes on.
        const store::RowSource& source = control_->rowSource();
        std::vector<ResultRow> rows =
            asRefreshed ? source.firstRowsOfRefresh(capacity_ + 1)
                        : source.windowRows(Read::First, nullptr, 0, capacity_ + 1);
        const bool counted = counted_;
        const qint64 total = total_;
        clear();
        aheadEnds_ = int(rows.size()) <= capacity_;
        if (int(rows.size()) > capacity_) {
            ahead_.push_back(std::move(rows.back()));
            rows.pop_back();
        }
        atEnd_ = aheadEnds_;
        if (!atEnd_ && counted) {
            counted_ = true;
            total_ = total;
        }
        show(std::move(rows));
        learnEnd();
    } catch (const store::EngineError&) {
    }
}

void DataGridModel::toEnd() {
    if (!control_) return;
    forgetAhead();
    try {
        if (!control_->rowSource().readsByKey()) {
            // Counted in steps from the window on: such a source orders by a field that may be
            // empty, which no list of the system's long ones does.
            constexpr int Step = 4096;
            qint64 count = top_;
            for (;;) {
                const auto read =
                    control_->rowSource().windowRows(Read::AtOffset, nullptr, count, Step);
                count += qint64(read.size());
                if (int(read.size()) < Step) break;
            }
            const qint64 top = qMax<qint64>(0, count - capacity_);
            std::vector<ResultRow> rows =
                control_->rowSource().windowRows(Read::AtOffset, nullptr, top, capacity_);
            top_ = top;
            exact_ = true;
            atEnd_ = true;
            show(std::move(rows));
            learnEnd();
            return;
        }
        std::vector<ResultRow> rows =
            control_->rowSource().windowRows(Read::Last, nullptr, 0, capacity_);
        atEnd_ = true;
        if (int(rows.size()) < capacity_) {
            top_ = 0;
            exact_ = true;
        } else if (counted_) {
            top_ = total_ - qint64(rows.size());
            exact_ = true;
        } else {
            estimate_ = control_->rowSource().estimatedRowCount();
            top_ = qMax<qint64>(1, estimate_ - qint64(rows.size()));
            exact_ = false;
        }
        show(std::move(rows));
        learnEnd();
    } catch (const store::EngineError&) {
    }
}

void DataGridModel::forgetAhead() {
    ahead_.clear();
    aheadFrom_ = 0;
    aheadEnds_ = false;
}

// The rows that follow the window, as many as wanted: from those read ahead, and read on in
// chunks of ReadAhead, so that one statement serves several screenfuls. The rows read ahead are
// taken from the front without moving the others up.
std::vector<ResultRow> DataGridModel::readAfter(qint64 wanted) {
    std::vector<ResultRow> rows;
    const qint64 taken = qMin<qint64>(wanted, qint64(aheadLeft()));
    const auto first = ahead_.begin() + qint64(aheadFrom_);
    rows.assign(std::make_move_iterator(first), std::make_move_iterator(first + taken));
    aheadFrom_ += size_t(taken);
    if (qint64(rows.size()) < wanted && !aheadEnds_) {
        const qint64 asked = qMax<qint64>(wanted - qint64(rows.size()), ReadAhead);
        const ResultRow& from = rows.empty() ? rows_.back() : rows.back();
        std::vector<ResultRow> read =
            control_->rowSource().readsByKey()
                ? control_->rowSource().windowRows(Read::After, &from, 0, int(asked))
                : control_->rowSource().windowRows(
                      Read::AtOffset, nullptr, top_ + qint64(rows_.size()) + qint64(rows.size()),
                      int(asked));
        aheadEnds_ = qint64(read.size()) < asked;
        const qint64 shown = qMin<qint64>(wanted - qint64(rows.size()), qint64(read.size()));
        rows.insert(rows.end(), std::make_move_iterator(read.begin()),
                    std::make_move_iterator(read.begin() + shown));
        ahead_ = std::move(read);
        aheadFrom_ = size_t(shown);
    }
    atEnd_ = aheadLeft() == 0 && aheadEnds_;
    return rows;
}

qint64 DataGridModel::scrollBy(qint64 delta) {
    if (!control_ || rows_.empty() || delta == 0) return 0;
    if (qAbs(delta) > 4 * qint64(capacity_)) {
        const qint64 from = top_;
        jumpTo(top_ + delta);
        return top_ - from;
    }
    try {
        std::vector<ResultRow> rows;
        qint64 moved = 0;
        if (delta > 0) {
            if (atEnd_) return 0;
            std::vector<ResultRow> more = readAfter(delta);
            if (more.empty()) {
                learnEnd();
                emit windowMoved();
                return 0;
            }
            // The rows that stay and the new ones, moved rather than copied.
            const qint64 count = qint64(rows_.size() + more.size());
            const qint64 drop = qMax<qint64>(0, count - capacity_);
            const qint64 dropHeld = qMin<qint64>(drop, qint64(rows_.size()));
            rows.reserve(size_t(count - drop));
            rows.insert(rows.end(), std::make_move_iterator(rows_.begin() + dropHeld),
                        std::make_move_iterator(rows_.end()));
            rows.insert(rows.end(), std::make_move_iterator(more.begin() + (drop - dropHeld)),
                        std::make_move_iterator(more.end()));
            moved = drop;
            top_ += drop;
        } else {
            if (atStart()) return 0;
            forgetAhead();
            const qint64 wanted = -delta;
            std::vector<ResultRow> more;
            if (control_->rowSource().readsByKey())
                more =
                    control_->rowSource().windowRows(Read::Before, &rows_.front(), 0, int(wanted));
            else
                more = control_->rowSource().windowRows(Read::AtOffset, nullptr,
                                                        qMax<qint64>(0, top_ - wanted),
                                                        int(qMin(wanted, top_)));
            const bool metStart = qint64(more.size()) < wanted || (exact_ && top_ <= wanted);
            rows = std::move(more);
            moved = -qint64(rows.size());
            rows.insert(rows.end(), rows_.begin(), rows_.end());
            if (qint64(rows.size()) > capacity_) {
                rows.resize(size_t(capacity_));
                atEnd_ = false;
            }
            top_ = metStart ? 0 : qMax<qint64>(1, top_ + moved);
            if (metStart) exact_ = true;
        }
        if (delta < 0 && moved == 0 && rows.size() == rows_.size()) {
            learnEnd();
            emit windowMoved();
            return 0;
        }
        show(std::move(rows));
        learnEnd();
        return moved;
    } catch (const store::EngineError&) {
        return 0;
    }
}

void DataGridModel::jumpTo(qint64 position) {
    if (!control_) return;
    forgetAhead();
    if (position <= 0) return toStart();
    if (position + capacity_ >= total()) return toEnd();
    try {
        std::vector<ResultRow> rows =
            control_->rowSource().windowRows(Read::AtOffset, nullptr, position, capacity_);
        if (int(rows.size()) < capacity_) return toEnd();  // the list is shorter than reckoned
        top_ = position;
        exact_ = true;
        atEnd_ = false;
        show(std::move(rows));
    } catch (const store::EngineError&) {
    }
}

qint64 DataGridModel::total() const {
    if (counted_) return total_;
    const qint64 shown = top_ + qint64(rows_.size());
    if (atEnd_) return shown;
    if (estimate_ < 0) estimate_ = control_ ? control_->rowSource().estimatedRowCount() : 0;
    return qMax(shown + 1, estimate_);
}

qint64 DataGridModel::rowid(int row) const {
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].rowid : 0;
}

std::optional<ResultRow> DataGridModel::shownRow(int row) const {
    if (row < 0 || row >= int(rows_.size())) return std::nullopt;
    return rows_[size_t(row)];
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QString DataGridModel::shown(const QVariantList& values, int column) const {
    const int position = positions_.value(column, -1);
    if (position < 0 || position >= values.size()) return QString();
    return SourceField::shown(values.at(position), kinds_[column]);
}

// Straight from the row as read: only a date goes through a QVariant.
QString DataGridModel::shown(const store::CellValues& values, int column) const {
    const int position = positions_.value(column, -1);
    if (position < 0 || position >= values.size()) return QString();
    if (kinds_[column] != store::FieldKind::Date) return values.text(position);
    return SourceField::shown(values.value(position), kinds_[column]);
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()) ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const ResultRow& row = rows_[size_t(index.row())];
    if (!control_ || !control_->rowSource().hasPendingCells() ||
        control_->rowSource().pendingRowid() != row.rowid)
        return shown(row.values, index.column());
    return shown(control_->rowSource().shownValues(row), index.column());
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return QString();  // record selectors carry no numbers
    if (section < 0 || section >= columns_.size()) return QVariant();
    return columns_[section].caption;
}

bool DataGridModel::editable() const {
    return editable_ && (!control_ || control_->writable());
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable() && positions_[index.column()] >= 0 && writable_[index.column()])
        result |= Qt::ItemIsEditable;
    return result;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable() || role != Qt::EditRole || !index.isValid() || !control_) return false;
    const int column = index.column();
    if (positions_[column] < 0 || !writable_[column] || index.row() >= int(rows_.size()))
        return false;
    const QString text = value.toString();
    if (text == data(index, Qt::EditRole).toString()) return false;  // nothing to write
    settingData_ = true;
    try {
        // Kept against the row as the grid shows it, so that a change another user wrote
        // since is never overwritten.
        control_->rowSource().setPendingCell(rows_[size_t(index.row())], columns_[column].field,
                                             SourceField::stored(text, kinds_[column]));
    } catch (const store::EngineError& error) {
        // Nothing was kept; the cell keeps showing the stored value (a row another user changed
        // is read again once this is done).
        settingData_ = false;
        Dialogs::inform(error.text());
        emit dataChanged(index, index);
        return false;
    }
    settingData_ = false;
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

}  // namespace ostrel::widgets
