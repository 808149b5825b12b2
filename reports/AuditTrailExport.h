#pragma once

#include <QString>

#include "reports/definition/ReportScope.h"

namespace ostrel::reports {

// The audit trail's entries of a scope as a CSV file, as the other lists are saved: a header row
// of the list's captions, then one row an entry, written as they are read; the file takes its
// name only once all of it is written.
class AuditTrailExport {
public:
    // The empty text on success, else what went wrong; the file is then as it was.
    static QString save(const QString& path, const QString& databasePath, const ReportScope& scope);
};

}  // namespace ostrel::reports
