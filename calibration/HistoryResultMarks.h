#pragma once

#include <QHash>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

#include "store/calibration/CalibrationResult.h"

namespace ostrel::calibration {

// Shows, on each row of a history list, whether the row carries a calibration's readings and
// its result: the row's cells drawn in the result's colour (passed green, adjusted blue,
// indeterminate amber, failed red and bold), the result and certificate as the cells' tip.
// Only the drawing changes; the list's text and editing are the grid's own. Results are read
// for the rows shown, once each, and again after the list is read anew.
class HistoryResultMarks : public QStyledItemDelegate {
    Q_OBJECT

public:
    struct Mark {
        store::CalibrationResult::Kind result;
        QString certificateNumber;
    };
    // Gives the mark of a history row's key; none for a row without readings.
    using Lookup = std::function<std::optional<Mark>(qint64 historyRow)>;

    // Installed on every column of a grid (widgets::DataGrid) over historytable.
    static HistoryResultMarks* install(QAbstractItemView* grid, Lookup lookup);

    std::optional<Mark> markOf(const QModelIndex& index) const;
    void forget() { known_.clear(); }  // read the rows again when next shown

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    HistoryResultMarks(QAbstractItemView* grid, Lookup lookup);

    Lookup lookup_;
    mutable QHash<qint64, std::optional<Mark>> known_;
};

}  // namespace ostrel::calibration
