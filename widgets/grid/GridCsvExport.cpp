#include "widgets/grid/GridCsvExport.h"

#include <QSaveFile>

#include "store/base/EngineError.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"
#include "widgets/grid/CsvWriter.h"
#include "widgets/grid/DataGridModel.h"

namespace ostrel::widgets {

QString GridCsvExport::save(const QString& path, const DataGridModel& grid) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    CsvWriter csv(file);
    QStringList fields;
    for (const DataGridModel::Column& c : grid.columns()) fields << c.caption;
    bool written = csv.writeRow(fields);
    QString failure;
    try {
        if (grid.control() && written)
            grid.control()->rowSource().forEachRow([&](const QVariantList& values) {
                if (!written) return;
                for (int c = 0; c < fields.size(); ++c) {
                    const int at = grid.fieldPosition(c);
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
