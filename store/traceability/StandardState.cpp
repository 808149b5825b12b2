/*
 * Works out how a standard stood on a given day and says in words what makes it unfit. of() reads
 * the item's key, then its last calibration up to the day, then its due date, each query using
 * what the ones before it found. What is not found leaves its field empty, and the tests of
 * fitness go by those fields alone.
 */
#include "store/traceability/StandardState.h"

#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"

namespace ostrel::store {

// Both dates are yyyy-MM-dd text, so comparing the text compares the days. A standard due on
// 2024-05-10 is not overdue that day, but is on 2024-05-11.
bool StandardState::overdue() const {
    return !nextDate.isEmpty() && nextDate < ShortDate::toIso(day);
}

QString StandardState::unfitness() const {
    QStringList why;
    if (notCalibratedBefore()) why << QStringLiteral("has no calibration on or before that date");
    if (overdue())
        why << QString("was due on %1").arg(ShortDate::format(ShortDate::fromIso(nextDate)));
    if (lastFailed()) why << QStringLiteral("failed its last calibration");
    return why.join(QStringLiteral(" and "));
}

StandardState StandardState::of(Connection& db, qint64 standardId, const QDate& day) {
    StandardState state;
    state.standardId = standardId;
    state.day = day;
    const QString iso = ShortDate::toIso(day);
    QString key;
    {
        auto st = db.prepare("SELECT item, item_key FROM itemtable WHERE id = ?");
        st->bind(1, standardId);
        // An unknown item comes back without a last date, so needsReason() is true for it.
        if (!st->step()) return state;
        state.item = st->value(0).toString();
        key = st->value(1).toString();
    }
    QString action;
    {
        // The inner join passes over history rows without a result, and of several on one date the
        // highest id wins.
        auto st = db.prepare(
            "SELECT h.\"date\", h.actionreqd, r.result, r.certno FROM historytable h JOIN "
            "calresults r ON r.historyid = h.id WHERE h.item_key = ? AND h.\"date\" <= ? "
            "ORDER BY h.\"date\" DESC, h.id DESC LIMIT 1");
        st->bindAll({key, iso});
        if (st->step()) {
            state.lastDate = st->value(0).toString();
            action = st->value(1).toString();
            state.lastResult = st->value(2).toString();
            state.certNo = st->value(3).toString();
        }
    }
    // The schedule of the action just found sorts first even when another falls due sooner; among
    // the rest the earliest date wins.
    auto st = db.prepare(
        "SELECT nextdate FROM ostreltable WHERE item_key = ? AND nextdate IS NOT NULL "
        "ORDER BY CASE WHEN actionreqd = ? THEN 0 ELSE 1 END, nextdate LIMIT 1");
    st->bindAll({key, action});
    if (st->step()) state.nextDate = st->value(0).toString();
    return state;
}

}  // namespace ostrel::store
