/*
 * Reads calibration results for printing: one certificate's contents, the history row behind a
 * certificate number, and the failed calibrations of a date range. Each public call opens its own
 * handle and drops it on return, so nothing is shared between calls. A caller that has only a
 * certificate number gets the row id from historyRowOf and passes it to certificate.
 */
#include "reports/rows/CalibrationRows.h"

#include <memory>

#include "reports/outcome/ReportFailure.h"
#include "reports/outcome/ReportStatus.h"
#include "reports/rows/RegisterReading.h"
#include "store/base/ShortDate.h"
#include "store/calibration/HistoryResultColumns.h"
#include "store/engine/Connection.h"

namespace ostrel::reports {

namespace {

using store::Connection;

Connection reading(const QString& path) {
    return RegisterReading::open(path);
}

// A missing or unreadable date becomes the empty text, so it prints as a blank and raises no
// error.
QString shown(const QVariant& iso) {
    const QDate d = store::ShortDate::fromIso(iso.toString());
    return d.isValid() ? store::ShortDate::format(d) : QString();
}

}  // namespace

CalibrationRows::Certificate CalibrationRows::certificate(const QString& databasePath,
                                                          qint64 historyRow) {
    Connection db = reading(databasePath);
    auto recorded = store::CalibrationStore::recorded(db, historyRow);
    // The readings are checked before anything else is gathered, so a row without them ends in a
    // refusal and not in a half-filled certificate.
    if (!recorded)
        throw ReportFailure(status::QueryRefused,
                            QStringLiteral("That history row carries no calibration readings."));
    Certificate c;
    c.recorded = std::move(*recorded);
    c.standards = store::StandardsUsed::ofHistory(db, historyRow);
    // The left join keeps the history row when its item is no longer in the item table;
    // description, serial and location then come back empty.
    auto st = db.prepare(QStringLiteral(
        "SELECT h.\"item\", i.\"description\", i.\"serialno\", i.\"location\", h.\"date\", "
        "h.\"actionreqd\", h.\"operative\", h.\"results\", h.\"notes\", h.\"item_key\", "
        "h.\"actionreqd_key\" FROM \"historytable\" h LEFT JOIN \"itemtable\" i ON "
        "i.\"item_key\" = h.\"item_key\" WHERE h.\"id\" = ?"));
    st->bind(1, historyRow);
    if (!st->step()) return c;
    c.item = st->value(0).toString();
    c.description = st->value(1).toString();
    c.serial = st->value(2).toString();
    c.location = st->value(3).toString();
    c.date = shown(st->value(4));
    c.action = st->value(5).toString();
    c.operative = st->value(6).toString();
    c.results = st->value(7).toString();
    c.notes = st->value(8).toString();
    // The scheduled action the row was done for: the first of the item's actions of that name,
    // found through the item's index (an action's name is shared by too many rows to seek by).
    auto action = db.prepare(QStringLiteral(
        "SELECT \"id\", \"actionreqd_key\", \"method\", \"nextdate\" FROM \"ostreltable\" "
        "WHERE \"item_key\" = ?"));
    action->bind(1, st->value(9));
    const QString actionKey = st->value(10).toString();
    qint64 first = 0;
    // The rows come in no set order, so the lowest id is kept as the loop goes; 0 in `first` means
    // none found yet. With matching ids 12, 7 and 9, 12 is taken, 7 replaces it and 9 is skipped.
    // With no match, method and next date stay empty.
    while (action->step()) {
        if (action->value(1).toString() != actionKey || (first && action->int64(0) > first))
            continue;
        first = action->int64(0);
        c.method = action->value(2).toString();
        c.nextDate = shown(action->value(3));
    }
    return c;
}

std::optional<qint64> CalibrationRows::historyRowOf(const QString& databasePath,
                                                    const QString& certificateNumber) {
    Connection db = reading(databasePath);
    auto st = db.prepare(QStringLiteral(
        "SELECT \"historyid\" FROM \"calresults\" WHERE lower(\"certno\") = lower(?)"));
    // Only the number asked for is trimmed; the stored one is compared with its spaces as they
    // are.
    st->bind(1, certificateNumber.trimmed());
    if (!st->step()) return std::nullopt;
    return st->int64(0);
}

void CalibrationRows::failed(const QString& databasePath, const QDate& from, const QDate& to,
                             const std::function<void(const ReportRow&)>& each) {
    Connection db = reading(databasePath);
    // Those the rule left indeterminate and the user decided are listed too, their result as
    // the History list words it ("indeterminate; decided pass"), which differs from the stored
    // one only for them.
    const QString words =
        store::HistoryResultColumns::columns(QStringLiteral("h.\"id\"")).front().expression;
    // One arg() call fills both %1 places with the same expression. The parentheses around the OR
    // keep the date limits applying to both of its sides, and both end dates are included.
    auto st = db.prepare(
        QString("SELECT h.\"date\", h.\"item\", h.\"actionreqd\", h.\"operative\", (%1), "
                "r.\"certno\", r.\"rule\", h.\"results\" FROM \"calresults\" r JOIN "
                "\"historytable\" h ON h.\"id\" = r.\"historyid\" WHERE (r.\"result\" IN ('fail', "
                "'indeterminate') OR (%1) <> r.\"result\") AND h.\"date\" >= ? AND h.\"date\" <= ? "
                "ORDER BY h.\"date\", h.\"id\"")
            .arg(words));
    st->bindAll({store::ShortDate::toIso(from), store::ShortDate::toIso(to)});
    // These names must stay in the order of the SELECT's columns, since values are set by
    // position; column 0 is the only one formatted as a date.
    const auto names = std::make_shared<const QStringList>(QStringList{
        "date", "item", "actionreqd", "operative", "result", "certno", "rule", "results"});
    // The one row is overwritten at every step, so a visitor that needs it after the call must
    // copy it.
    ReportRow row(names);
    while (st->step()) {
        row.set(0, shown(st->value(0)));
        for (int c = 1; c < names->size(); ++c) row.set(c, st->value(c).toString());
        each(row);
    }
}

}  // namespace ostrel::reports
