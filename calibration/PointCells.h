#pragma once

#include <QString>
#include <optional>

class QTableWidget;
class QTableWidgetItem;

namespace ostrel::calibration {

// The cells of the calibration dialogs' tables: numbers typed and shown in the user's locale.
class PointCells {
public:
    // A cell the user may type in, or one only shown.
    static QTableWidgetItem* editable(const QString& text);
    static QTableWidgetItem* shown(const QString& text);
    static void setEditable(QTableWidgetItem* cell, bool editable);

    // The number a cell holds: none for an empty cell; a cell that holds no finite number sets
    // *problem to a message naming the row and the column.
    static std::optional<double> number(const QTableWidget& table, int row, int column,
                                        QString* problem);
    static QString text(const QTableWidget& table, int row, int column);

    // The whole table as CSV rows, the captions first; false (with *problem) when the file
    // could not be written, which is then as it was.
    static bool saveCsv(const QTableWidget& table, const QString& path, QString* problem);
};

}  // namespace ostrel::calibration
