/*
 * Serves the audit entries of a scope to a view in pages that start after the last entry read.
 * show() opens the connection and reads the first page; the view then drives the rest through
 * canFetchMore() and fetchMore(). Both go through readPage(), which moves the resume point,
 * decides whether more may follow and drops the connection once nothing does.
 */
#include "reports/AuditTrailModel.h"

#include "reports/rows/AuditTrailRows.h"
#include "reports/rows/RegisterReading.h"

namespace ostrel::reports {

AuditTrailModel::AuditTrailModel(QObject* parent) : QAbstractTableModel(parent) {}

const QStringList& AuditTrailModel::captions() {
    static const QStringList names{"When (UTC)", "Who",  "Through", "Table",
                                   "Row",        "What", "Changes", "Reason"};
    return names;
}

void AuditTrailModel::show(const QString& databasePath, const ReportScope& scope) {
    beginResetModel();
    db_.reset();
    scope_ = scope;
    rows_.clear();
    lastId_ = 0;
    lastAt_.clear();
    // Stays true until readPage() says otherwise, so a failed open leaves an empty list that asks
    // for nothing more.
    complete_ = true;
    try {
        db_ = std::make_unique<store::Connection>(RegisterReading::open(databasePath));
        rows_ = readPage();
    } catch (...) {
        db_.reset();
        endResetModel();
        throw;
    }
    endResetModel();
}

std::vector<QStringList> AuditTrailModel::readPage() {
    store::AuditWindow::Entry after;
    // The id and time of the last entry mark where to go on; an id of 0 means none was read yet,
    // and the walk gets nullptr.
    after.id = lastId_;
    after.at = lastAt_;
    std::vector<QStringList> page;
    AuditTrailRows::walk(
        *db_, scope_,
        [&](const ReportRow& row, const store::AuditWindow::Entry& e) {
            QStringList cells;
            for (int c = 0; c < captions().size(); ++c) cells << row.at(c);
            page.push_back(std::move(cells));
            lastId_ = e.id;
            lastAt_ = e.at;
        },
        lastId_ ? &after : nullptr, Page);
    // A full page leaves the end open: 1000 entries take two pages of 500 and a third, empty one,
    // which fetchMore() does not announce.
    complete_ = page.size() < std::size_t(Page);
    if (complete_) db_.reset();  // nothing more to read: the handle goes
    return page;
}

int AuditTrailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int AuditTrailModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(captions().size());
}

QVariant AuditTrailModel::data(const QModelIndex& index, int role) const {
    // The whole text also as the cell's tip: a long list of changes is cut at the column's end.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    return rows_.at(std::size_t(index.row())).value(index.column());
}

QVariant AuditTrailModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return captions().value(section);
}

bool AuditTrailModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !complete_;
}

void AuditTrailModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || complete_ || !db_) return;
    // Read before anything is announced, because beginInsertRows() needs the count: with 500 rows
    // held and 200 read it gets 500 to 699.
    std::vector<QStringList> page;
    try {
        page = readPage();
    } catch (...) {
        complete_ = true;  // what could not be read is not asked for again while scrolling
        return;
    }
    if (page.empty()) return;
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + int(page.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(page.begin()),
                 std::make_move_iterator(page.end()));
    endInsertRows();
}

}  // namespace ostrel::reports
