/*
 * Makes, reads and exports the cells of a point table. text is the one reader of a cell, so number
 * and saveCsv see the same value whether a cell holds plain text or a combo box.
 */
#include "calibration/PointCells.h"

#include <QComboBox>
#include <QSaveFile>
#include <QTableWidget>

#include "store/calibration/CalibrationNumber.h"
#include "widgets/grid/CsvWriter.h"

namespace ostrel::calibration {

QTableWidgetItem* PointCells::editable(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    setEditable(cell, true);
    return cell;
}

QTableWidgetItem* PointCells::shown(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    setEditable(cell, false);
    return cell;
}

void PointCells::setEditable(QTableWidgetItem* cell, bool editable) {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    // setFlags replaces the whole set, so a cell can go from one state to the other and back; an
    // empty brush brings back the table's own background.
    cell->setFlags(flags);
    cell->setBackground(editable ? QBrush() : QBrush(QColor(0xf0, 0xf0, 0xf0)));
}

QString PointCells::text(const QTableWidget& table, int row, int column) {
    // A combo box's choice isn't in the item beneath, so the widget is asked first; a cell with
    // neither reads as empty.
    if (const QWidget* w = table.cellWidget(row, column))
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    const QTableWidgetItem* cell = table.item(row, column);
    return cell ? cell->text() : QString();
}

// An empty result alone doesn't mean an error: problem is written only when the read gives a
// reason, and is otherwise left as it was. The message counts rows from 1, so row 0 is "Row 1".
std::optional<double> PointCells::number(const QTableWidget& table, int row, int column,
                                         QString* problem) {
    QString why;
    const std::optional<double> value =
        store::CalibrationNumber::read(text(table, row, column), &why);
    if (!why.isEmpty() && problem) {
        const QTableWidgetItem* header = table.horizontalHeaderItem(column);
        *problem = QStringLiteral("Row %1, %2: %3")
                       .arg(row + 1)
                       .arg(header ? header->text() : QString(), why);
    }
    return value;
}

bool PointCells::saveCsv(const QTableWidget& table, const QString& path, QString* problem) {
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure partway
    // leaves an earlier export whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (problem) *problem = QStringLiteral("%1 could not be written.").arg(path);
        return false;
    }
    widgets::CsvWriter csv(file);
    QStringList captions;
    for (int c = 0; c < table.columnCount(); ++c) captions << table.horizontalHeaderItem(c)->text();
    bool ok = csv.writeRow(captions);
    for (int r = 0; ok && r < table.rowCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < table.columnCount(); ++c) fields << text(table, r, c);
        ok = csv.writeRow(fields);
    }
    if (ok && file.commit()) return true;
    file.cancelWriting();
    if (problem) *problem = QStringLiteral("%1 could not be written.").arg(path);
    return false;
}

}  // namespace ostrel::calibration
