#include "store/traceability/ImpactQuery.h"

#include <set>

#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"

namespace ostrel::store {

namespace {

const QString NoStart = QStringLiteral("0000-01-01");
const QString NoEnd = QStringLiteral("9999-12-31");

// The chain of uses: each step joins the item a row calibrated (by its key) to the calibrations
// made with it, from that row's date up to `until`, the item's next calibration with a result,
// worked out once for a row whose item is a standard ('' for any other item, which calibrates
// nothing, so that its row is not joined further at all). `path` holds the history rows of the
// chain, so that rows of one day that calibrated each other end. A row carries the columns the
// list shows, so that no history row is looked up twice.
const char* const WhereUsedSql = R"(
WITH RECURSIVE affected(historyid, item, itemkey, hdate, action, until, depth, chain, path) AS (
  SELECT h.id, h.item, h.item_key, h."date", h.actionreqd, %1, 1, s.item,
         ',' || CAST(h.id AS TEXT) || ','
  FROM standardsused u JOIN historytable h ON h.id = u.historyid
  JOIN itemtable s ON s.id = u.standardid
  WHERE u.standardid = ? AND h."date" >= ? AND h."date" <= ?
  UNION ALL
  SELECT h.id, h.item, h.item_key, h."date", h.actionreqd, %1, a.depth + 1,
         a.chain || ' > ' || a.item, a.path || CAST(h.id AS TEXT) || ','
  FROM affected a
  JOIN itemtable y ON y.item_key = a.itemkey
  JOIN standardsused u ON u.standardid = y.id
  JOIN historytable h ON h.id = u.historyid
  WHERE a.until <> '' AND h."date" >= a.hdate AND h."date" < a.until
    AND a.path NOT LIKE '%,' || CAST(h.id AS TEXT) || ',%'
)
SELECT a.historyid, a.item, a.hdate, a.action, a.depth, a.chain, COALESCE(r.result, '')
FROM affected a
LEFT JOIN calresults r ON r.historyid = a.historyid
ORDER BY a.depth, a.hdate, a.historyid
)";

// The next calibration with a result of the item of history row h, for an item that is a
// standard (the standards' keys are gathered once for the whole statement).
const char* const UntilSql = R"(CASE WHEN h.item_key IN (SELECT t.item_key FROM itemtable t
    JOIN standards d ON d.itemid = t.id)
  THEN COALESCE((SELECT MIN(n."date") FROM historytable n JOIN calresults c ON c.historyid = n.id
                 WHERE n.item_key = h.item_key AND n."date" > h."date"), '9999-12-31')
  ELSE '' END)";

ImpactQuery::Row rowOf(Statement& st) {
    return {
        st.int64(0),      st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
        int(st.int64(4)), st.value(5).toString(), st.value(6).toString()};
}

}  // namespace

std::vector<ImpactQuery::Row> ImpactQuery::whereUsed(Connection& db, qint64 standardId,
                                                     const QString& from, const QString& to) {
    auto st = db.prepare(whereUsedSql());
    st->bindAll({standardId, from.isEmpty() ? NoStart : from, to.isEmpty() ? NoEnd : to});
    std::vector<Row> rows;
    std::set<qint64> seen;
    while (st->step()) {
        Row row = rowOf(*st);
        if (seen.insert(row.historyId).second) rows.push_back(std::move(row));
    }
    return rows;
}

QString ImpactQuery::whereUsedSql() {
    return QString::fromLatin1(WhereUsedSql).arg(QLatin1String(UntilSql));
}

ImpactQuery::Window ImpactQuery::windowOf(Connection& db, qint64 failedHistoryId) {
    Window window;
    QString key;
    {
        auto st = db.prepare(
            "SELECT i.id, h.item, h.\"date\", h.item_key FROM historytable h JOIN itemtable i ON "
            "i.item_key = h.item_key WHERE h.id = ?");
        st->bind(1, failedHistoryId);
        if (!st->step()) return window;
        window.itemId = st->int64(0);
        window.item = st->value(1).toString();
        window.until = st->value(2).toString();
        key = st->value(3).toString();
    }
    // A calibration adjusted back into tolerance leaves the item sound from that day too.
    auto st = db.prepare(
        "SELECT h.id, h.\"date\" FROM historytable h JOIN calresults r ON r.historyid = h.id "
        "WHERE h.item_key = ? AND r.result IN ('pass', 'adjusted') AND "
        "(h.\"date\" < ? OR (h.\"date\" = ? AND h.id < ?)) ORDER BY h.\"date\" DESC, h.id DESC "
        "LIMIT 1");
    st->bindAll({key, window.until, window.until, failedHistoryId});
    if (st->step()) {
        window.passId = st->int64(0);
        window.since = st->value(1).toString();
    }
    return window;
}

std::vector<ImpactQuery::Row> ImpactQuery::ofFailure(Connection& db, qint64 failedHistoryId) {
    const Window window = windowOf(db, failedHistoryId);
    if (window.itemId == 0) return {};
    std::vector<Row> rows;
    {
        auto st = db.prepare(
            "SELECT h.id, h.item, h.\"date\", h.actionreqd, 0, '', COALESCE(r.result, '') FROM "
            "historytable h LEFT JOIN calresults r ON r.historyid = h.id WHERE h.item_key = ? "
            "AND h.\"date\" >= ? AND h.\"date\" <= ? AND h.id <> ? AND h.id <> ? ORDER BY "
            "h.\"date\", h.id");
        st->bindAll({FoldKey::of(window.item), window.since.isEmpty() ? NoStart : window.since,
                     window.until, failedHistoryId, window.passId});
        while (st->step()) rows.push_back(rowOf(*st));
    }
    for (Row& row : whereUsed(db, window.itemId, window.since, window.until))
        if (row.historyId != failedHistoryId) rows.push_back(std::move(row));
    return rows;
}

}  // namespace ostrel::store
