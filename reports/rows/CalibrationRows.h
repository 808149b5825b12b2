#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "reports/rows/ReportRow.h"
#include "store/calibration/CalibrationStore.h"
#include "store/traceability/StandardsUsed.h"

namespace ostrel::reports {

// The rows of the calibration reports, read on a read-only handle on the register. Throws
// ReportFailure: DatabaseMissing, DatabaseError, and QueryRefused for a certificate of a history
// row that carries no calibration's result.
class CalibrationRows {
public:
    // The history row of a certificate with its item and scheduled action, dates as printed.
    struct Certificate {
        QString item, description, serial, location;
        QString date, nextDate, action, method, operative, results, notes;
        store::CalibrationStore::Recorded recorded;
        // The standards the calibration was made with, each as it stood when it was used.
        std::vector<store::StandardsUsed::Recorded> standards;
    };
    static Certificate certificate(const QString& databasePath, qint64 historyRow);

    // The history row carrying the certificate number, without regard to case; none when no row
    // does.
    static std::optional<qint64> historyRowOf(const QString& databasePath,
                                              const QString& certificateNumber);

    // The calibrations that failed or were indeterminate from `from` to `to`, oldest first:
    // fields date, item, actionreqd, operative, result, certno, rule, results.
    static void failed(const QString& databasePath, const QDate& from, const QDate& to,
                       const std::function<void(const ReportRow&)>& each);
};

}  // namespace ostrel::reports
