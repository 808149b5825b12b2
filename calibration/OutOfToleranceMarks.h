#pragma once

#include <QSet>
#include <QStyledItemDelegate>

namespace ostrel::store {
class Connection;
}

namespace ostrel::calibration {

// Marks the rows of a list whose item is out of tolerance (its last calibration failed): drawn
// on amber, in bold, with the note "Out of tolerance" as the cell's tip. Installed on a grid's
// columns, it changes only how the cells are drawn; editing is the grid's own.
class OutOfToleranceMarks : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Draws every column of the view; itemColumn is the one that holds the item.
    static OutOfToleranceMarks* install(QAbstractItemView* view, int itemColumn);

    // Reads the items out of tolerance from the register and draws the view again; a register
    // that can't be read now leaves no marks (the list's own reading tells of the fault).
    void readFrom(const QString& databasePath);
    void readFrom(store::Connection& db);      // the same on a handle the caller keeps
    void setItems(QSet<QString> foldedItems);  // as OutOfTolerance::items gives them
    bool marked(const QModelIndex& index) const;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    static QColor colour() { return QColor(0xff, 0xd0, 0x80); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    OutOfToleranceMarks(int itemColumn, QAbstractItemView* view);

    QAbstractItemView* view_;
    int itemColumn_;
    QSet<QString> items_;
};

}  // namespace ostrel::calibration
