#pragma once

#include <QList>
#include <QString>

namespace ostrel::widgets {

class DataGridModel;

// Writes every row of a grid's list to a CSV file: a header row of the captions, then the columns
// shown in the grid's order, dates as yyyy-MM-dd, a row with unsaved cells with them. The rows are
// read in chunks and written as they come; the file is replaced only when all of it was written.
class GridCsvExport {
public:
    // The empty text on success, else what went wrong; the file is then as it was. The columns
    // the grid hides (by their place) are left out.
    static QString save(const QString& path, const DataGridModel& grid,
                        const QList<int>& hidden = {});
};

}  // namespace ostrel::widgets
