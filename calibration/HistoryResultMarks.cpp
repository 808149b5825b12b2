#include "calibration/HistoryResultMarks.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

#include "widgets/grid/DataGridModel.h"

namespace ostrel::calibration {

namespace {

using Kind = store::CalibrationResult::Kind;

QColor colourOf(Kind kind) {
    switch (kind) {
        case Kind::Pass:
            return QColor(0x00, 0x70, 0x00);
        case Kind::Adjusted:
            return QColor(0x00, 0x40, 0xa0);
        case Kind::Indeterminate:
            return QColor(0xb0, 0x60, 0x00);
        case Kind::Fail:
            return Qt::red;
    }
    return Qt::black;
}

}  // namespace

HistoryResultMarks::HistoryResultMarks(QAbstractItemView* grid, Lookup lookup)
    : QStyledItemDelegate(grid), lookup_(std::move(lookup)) {}

HistoryResultMarks* HistoryResultMarks::install(QAbstractItemView* grid, Lookup lookup) {
    auto* marks = new HistoryResultMarks(grid, std::move(lookup));
    grid->setItemDelegate(marks);
    connect(grid->model(), &QAbstractItemModel::modelReset, marks, [marks] { marks->forget(); });
    return marks;
}

std::optional<HistoryResultMarks::Mark> HistoryResultMarks::markOf(const QModelIndex& index) const {
    const auto* model = qobject_cast<const widgets::DataGridModel*>(index.model());
    const qint64 row = model && index.isValid() ? model->rowid(index.row()) : 0;
    if (row <= 0) return std::nullopt;
    auto known = known_.find(row);
    if (known == known_.end()) known = known_.insert(row, lookup_(row));
    return *known;
}

void HistoryResultMarks::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const std::optional<Mark> mark = markOf(index);
    if (!mark) return;
    option->palette.setColor(QPalette::Text, colourOf(mark->result));
    if (mark->result == Kind::Fail) option->font.setBold(true);
}

bool HistoryResultMarks::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip)
        if (const std::optional<Mark> mark = markOf(index)) {
            QToolTip::showText(
                event->globalPos(),
                QStringLiteral("Calibration %1: %2")
                    .arg(mark->certificateNumber, store::CalibrationResult::words(mark->result)),
                view);
            return true;
        }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace ostrel::calibration
