#include "calibration/OutOfToleranceMarks.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

#include "store/base/FoldKey.h"
#include "store/calibration/OutOfTolerance.h"
#include "store/engine/Connection.h"
#include "store/records/SharedConnection.h"

namespace ostrel::calibration {

OutOfToleranceMarks::OutOfToleranceMarks(int itemColumn, QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view), itemColumn_(itemColumn) {}

OutOfToleranceMarks::~OutOfToleranceMarks() {
    fails_.reset();  // before its handle
}

OutOfToleranceMarks* OutOfToleranceMarks::install(QAbstractItemView* view, int itemColumn) {
    auto* marks = new OutOfToleranceMarks(itemColumn, view);
    view->setItemDelegate(marks);
    return marks;
}

void OutOfToleranceMarks::readFrom(const QString& databasePath) {
    QSet<QString> items;
    try {
        auto db = store::SharedConnection::open(databasePath).connection;
        if (db != db_ || !fails_) {
            fails_.reset();
            db_.reset();
            fails_ = store::OutOfTolerance::prepare(*db);
            db_ = std::move(db);
        }
        items = store::OutOfTolerance::items(*fails_);
    } catch (const std::exception&) {
        // No marks rather than a second message.
    }
    setItems(std::move(items));
    view_->viewport()->update();
}

void OutOfToleranceMarks::setItems(QSet<QString> foldedItems) {
    items_ = std::move(foldedItems);
}

bool OutOfToleranceMarks::marked(const QModelIndex& index) const {
    if (items_.isEmpty() || !index.isValid()) return false;
    const QString item = index.sibling(index.row(), itemColumn_).data(Qt::DisplayRole).toString();
    return items_.contains(store::FoldKey::of(item));
}

void OutOfToleranceMarks::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!marked(index)) return;
    option->backgroundBrush = colour();
    option->font.setBold(true);
}

bool OutOfToleranceMarks::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip && marked(index)) {
        QToolTip::showText(event->globalPos(),
                           QStringLiteral("Out of tolerance: the last calibration failed"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace ostrel::calibration
