/*
 * Highlights the rows of a list whose item is in a set of keys read from the register. install
 * puts the delegate on a view, readFrom fills items_ and asks for a repaint, and the drawing and
 * the tip then both test a row with marked. Until the first fill the set is empty and nothing is
 * marked.
 */
#include "calibration/OutOfToleranceMarks.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

#include "store/base/FoldKey.h"
#include "store/calibration/OutOfTolerance.h"
#include "store/records/SharedConnection.h"

namespace ostrel::calibration {

OutOfToleranceMarks::OutOfToleranceMarks(int itemColumn, QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view), itemColumn_(itemColumn) {}

OutOfToleranceMarks* OutOfToleranceMarks::install(QAbstractItemView* view, int itemColumn) {
    auto* marks = new OutOfToleranceMarks(itemColumn, view);
    view->setItemDelegate(marks);
    return marks;
}

void OutOfToleranceMarks::readFrom(const QString& databasePath) {
    std::shared_ptr<store::Connection> db;
    try {
        db = store::SharedConnection::open(databasePath).connection;
    } catch (const std::exception&) {
        // No marks rather than a second message.
        setItems({});
        // Item views paint on their viewport, so that is what must be updated; setItems alone
        // doesn't repaint.
        view_->viewport()->update();
        return;
    }
    readFrom(*db);
}

void OutOfToleranceMarks::readFrom(store::Connection& db) {
    // Stays empty if the read throws, so marks from an earlier read go instead of standing stale.
    QSet<QString> items;
    try {
        items = store::OutOfTolerance::items(db);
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
    // Taken from the item column of the same row, so that every cell of the row gives the same
    // answer; the text is folded because the set holds folded keys.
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
