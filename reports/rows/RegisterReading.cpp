/*
 * Opens the register read-only for a report and turns the store's engine errors into
 * ReportFailure, so callers handle one kind of failure. Other exception types pass through
 * unchanged.
 */
#include "reports/rows/RegisterReading.h"

#include "reports/outcome/ReportFailure.h"
#include "reports/outcome/ReportStatus.h"
#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/layout/RegisterOpener.h"

namespace ostrel::reports {

store::Connection RegisterReading::open(const QString& path) {
    // An empty path is refused before the opener is tried, so the message speaks of a missing
    // setting, not of a file with a blank name.
    if (path.isEmpty())
        throw ReportFailure(status::DatabaseMissing,
                            QStringLiteral("No database file is set as the report's data source."));
    try {
        return store::RegisterOpener::open(path, store::Connection::Access::ReadOnly);
    } catch (const store::EngineError& e) {
        // Only a file not found counts as missing; other engine errors keep their own text in the
        // message.
        if (e.number() == store::errors::FileNotFound)
            throw ReportFailure(status::DatabaseMissing,
                                QStringLiteral("The database file \"%1\" was not found, so the "
                                               "report can't be produced.")
                                    .arg(path));
        throw ReportFailure(
            status::DatabaseError,
            QStringLiteral("The database file \"%1\" can't be read for the report: %2")
                .arg(path, e.text()));
    }
}

}  // namespace ostrel::reports
