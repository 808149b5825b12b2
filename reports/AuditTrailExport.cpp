/*
 * Streams the entries of a scope from the reading walk straight into a CSV writer over a
 * QSaveFile, without collecting rows. A failed write and a failed read both end in
 * CsvWriter::finish, whose text is the result.
 */
#include "reports/AuditTrailExport.h"

#include <QSaveFile>

#include "reports/AuditTrailModel.h"
#include "reports/outcome/ReportFailure.h"
#include "reports/rows/AuditTrailRows.h"
#include "widgets/grid/CsvWriter.h"

namespace ostrel::reports {

QString AuditTrailExport::save(const QString& path, const QString& databasePath,
                               const ReportScope& scope) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    using widgets::CsvWriter;
    CsvWriter csv(file);
    bool written = csv.writeRow(AuditTrailModel::captions());
    QString failure;
    QStringList fields;
    try {
        if (written)
            AuditTrailRows::walk(databasePath, scope,
                                 [&](const ReportRow& row, const store::AuditWindow::Entry&) {
                                     // After the first failed write the entries still to come are
                                     // skipped, so written stays false up to finish.
                                     if (!written) return;
                                     fields.clear();
                                     for (int c = 0; c < AuditTrailModel::captions().size(); ++c)
                                         fields << row.at(c);
                                     written = csv.writeRow(fields);
                                 });
    } catch (const ReportFailure& f) {
        failure = f.text();
    }
    return CsvWriter::finish(file, written, failure);
}

}  // namespace ostrel::reports
