#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "reports/definition/ReportScope.h"
#include "reports/rows/ReportRow.h"
#include "store/audit/AuditWindow.h"
#include "store/engine/Connection.h"

namespace ostrel::reports {

// The rows of the audit trail's report and of its export: the entries of the scope's days, table
// and user (store::AuditWindow), one at a time, read on a read-only handle. Fields at (when, UTC,
// as the entry holds it), who ("(unknown)" where another program left it unknown), through,
// tablename, rowkey, op (added, changed, deleted), changes, reason. Throws ReportFailure.
class AuditTrailRows {
public:
    static const QStringList& fields();
    // Every entry of the scope; or, for a list read a page at a time, at most `limit` of them
    // after the entry `after` (each row comes with its entry, where the next page starts).
    using Visitor = std::function<void(const ReportRow&, const store::AuditWindow::Entry&)>;
    static void walk(const QString& databasePath, const ReportScope& scope, const Visitor& each,
                     const store::AuditWindow::Entry* after = nullptr, qint64 limit = 0);
    // The same on a handle the caller keeps open (a list read a page at a time).
    static void walk(store::Connection& db, const ReportScope& scope, const Visitor& each,
                     const store::AuditWindow::Entry* after = nullptr, qint64 limit = 0);
};

}  // namespace ostrel::reports
