/*
 * Writes a grid to a CSV file: the captions of the columns not hidden first, then a line for each
 * row the grid's control reads out. A failed write or an engine error while reading ends up in the
 * closing call, which turns it into the returned text.
 */
#include "widgets/grid/GridCsvExport.h"

#include <QSaveFile>

#include "store/base/EngineError.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"
#include "widgets/grid/CsvWriter.h"
#include "widgets/grid/DataGridModel.h"

namespace ostrel::widgets {

QString GridCsvExport::save(const QString& path, const DataGridModel& grid,
                            const QList<int>& hidden) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    CsvWriter csv(file);
    QStringList fields;
    QList<int> writtenColumns;
    for (int c = 0; c < int(grid.columns().size()); ++c)
        if (!hidden.contains(c)) {
            fields << grid.columns()[c].caption;
            // Keeps the grid's own place of each written column: with column 1 of three hidden
            // this holds 0 and 2, so the second cell is read from column 2.
            writtenColumns << c;
        }
    bool written = csv.writeRow(fields);
    QString failure;
    try {
        if (grid.control() && written)
            grid.control()->rowSource().forEachRow([&](const QVariantList& values) {
                // The read goes on after a failed write, so the remaining rows are passed over
                // here.
                if (!written) return;
                for (int c = 0; c < fields.size(); ++c) {
                    const int at = grid.fieldPosition(writtenColumns[c]);
                    fields[c] =
                        at >= 0 && at < values.size() ? values.at(at).toString() : QString();
                }
                written = csv.writeRow(fields);
            });
    } catch (const store::EngineError& error) {
        failure = error.text();
    }
    return CsvWriter::finish(file, written, failure);
}

}  // namespace ostrel::widgets
