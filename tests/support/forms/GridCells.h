#pragma once

#include <QString>
#include <QVariantList>

#include "widgets/grid/DataGrid.h"

class QWidget;

namespace ostrel::test {

// Types a text into a grid cell as a user does: F2 on the cell, the old text replaced, Return.
// False when no editor opened.
bool typeIntoCell(widgets::DataGrid* grid, int row, int column, const QString& text);

// A grid named DBGrid3 over a query-mode data control Data7 on the file, both in the window's
// layout, with the rights given; the window shown. Null when the window did not show.
widgets::DataGrid* gridOnQuery(QWidget* window, const QString& database, const QString& sql,
                               const QVariantList& parameters,
                               const QList<widgets::DataGrid::Column>& columns, bool editCells,
                               bool deleteRows);

}  // namespace ostrel::test
