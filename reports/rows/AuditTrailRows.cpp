/*
 * Reads the audit trail entry by entry and hands each to the visitor as a row of display text. The
 * first walk opens a connection for the length of the call and passes it to the second, which does
 * the work. Scope, starting entry and limit go on to AuditWindow.
 */
#include "reports/rows/AuditTrailRows.h"

#include <memory>

#include "reports/outcome/ReportFailure.h"
#include "reports/outcome/ReportStatus.h"
#include "reports/rows/RegisterReading.h"
#include "store/audit/AuditWindow.h"
#include "store/base/EngineError.h"

namespace ostrel::reports {

namespace {

QString what(const QString& op) {
    if (op == QLatin1String("insert")) return QStringLiteral("added");
    if (op == QLatin1String("delete")) return QStringLiteral("deleted");
    // Any other operation, not only an update, reads as "changed".
    return QStringLiteral("changed");
}

// When, to the second, as the trail writes it: "2026-01-02 10:20:30".
QString when(const QString& at) {
    // Cuts off fractions and zone: "2026-01-02T10:20:30.123Z" loses its last five characters.
    return QString(at).replace('T', ' ').left(19);
}

}  // namespace

const QStringList& AuditTrailRows::fields() {
    // The order is fixed: walk fills the row by these positions, 0 to 7.
    static const QStringList names{"at",     "who", "through", "tablename",
                                   "rowkey", "op",  "changes", "reason"};
    return names;
}

void AuditTrailRows::walk(const QString& databasePath, const ReportScope& scope,
                          const Visitor& each, const store::AuditWindow::Entry* after,
                          qint64 limit) {
    store::Connection db = RegisterReading::open(databasePath);
    walk(db, scope, each, after, limit);
}

void AuditTrailRows::walk(store::Connection& db, const ReportScope& scope, const Visitor& each,
                          const store::AuditWindow::Entry* after, qint64 limit) {
    // One row serves all entries and is overwritten each time, so a visitor must copy what it
    // wants to keep.
    ReportRow row(std::make_shared<const QStringList>(fields()));
    try {
        store::AuditWindow::walk(
            db, {scope.from, scope.to, scope.table, scope.who},
            [&](const store::AuditWindow::Entry& e) {
                row.set(0, when(e.at));
                row.set(1, e.who.isEmpty() ? QStringLiteral("(unknown)") : e.who);
                row.set(2, e.through);
                row.set(3, e.table);
                row.set(4, QString::number(e.row));
                row.set(5, what(e.op));
                row.set(6, e.changes);
                row.set(7, e.reason);
                // The entry goes along with its raw values, such as the uncut time.
                each(row, e);
            },
            after, limit);
    } catch (const store::EngineError& e) {
        // An EngineError thrown by the visitor ends here too; one from opening the connection in
        // the other walk does not.
        throw ReportFailure(
            status::DatabaseError,
            QStringLiteral("The audit trail can't be read for the report: %1").arg(e.text()));
    }
}

}  // namespace ostrel::reports
