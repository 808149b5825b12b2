#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <memory>
#include <vector>

#include "reports/definition/ReportScope.h"
#include "store/engine/Connection.h"

namespace ostrel::reports {

// The Audit Trail window's list: the entries of a scope (AuditTrailRows), read a page at a time
// as the list is scrolled down to them, so that a window of millions of entries opens at once
// and holds only what was scrolled through.
class AuditTrailModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit AuditTrailModel(QObject* parent = nullptr);

    // The entries of that register and scope, from the first page; throws ReportFailure.
    void show(const QString& databasePath, const ReportScope& scope);
    // Whether more entries may follow those read.
    bool complete() const { return complete_; }

    static const QStringList& captions();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static constexpr int Page = 500;

private:
    std::vector<QStringList> readPage();  // the next page; moves where the next one starts

    std::unique_ptr<store::Connection> db_;  // kept open while the list reads on
    ReportScope scope_;
    std::vector<QStringList> rows_;
    qint64 lastId_ = 0;  // the last entry read, where the next page starts
    QString lastAt_;
    bool complete_ = true;
};

}  // namespace ostrel::reports
