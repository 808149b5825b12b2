#pragma once

#include <QStyledItemDelegate>
#include <optional>

#include "store/calibration/CalibrationResult.h"

namespace ostrel::calibration {

// Draws each row of a history list in its calibration's result's colour (passed green,
// adjusted blue, indeterminate amber, failed red and bold), with the result and certificate as
// the cells' tip, beside the list's own Result column, which says it in words. The result is
// read with the rows (store::HistoryResultColumns), so drawing a row reads nothing.
class HistoryResultMarks : public QStyledItemDelegate {
    Q_OBJECT

public:
    struct Mark {
        store::CalibrationResult::Kind result;
        QString certificateNumber;
        QString shown;  // the result as the Result column shows it
    };

    // Installed on every column of a grid (widgets::DataGrid) over historytable whose data
    // control reads the HistoryResultColumns.
    static HistoryResultMarks* install(QAbstractItemView* grid);

    // None for a row without readings.
    std::optional<Mark> markOf(const QModelIndex& index) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    explicit HistoryResultMarks(QAbstractItemView* grid);
};

}  // namespace ostrel::calibration
