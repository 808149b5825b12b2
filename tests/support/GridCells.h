#pragma once

#include <QString>

namespace ostrel::widgets {
class DataGrid;
}

namespace ostrel::test {

// Types a text into a grid cell as a user does: F2 on the cell, the old text replaced, Return.
// False when no editor opened.
bool typeIntoCell(widgets::DataGrid* grid, int row, int column, const QString& text);

}  // namespace ostrel::test
