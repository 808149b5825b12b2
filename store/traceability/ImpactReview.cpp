/*
 * Stores the review of a failed calibration, reads it back, and records evaluations and the
 * closing decision. openFor copies what ImpactQuery finds into `reviewrows`, so the list stays as
 * it stood at opening, while the item, date and result shown with it are joined afresh from the
 * history on reading. The functions that return whole reviews share one SELECT through
 * readReviews. evaluate writes to a listed row and close to the review itself; close asks only for
 * the review's own evaluation and decision, not for those of its rows.
 */
#include "store/traceability/ImpactReview.h"

#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/traceability/TraceabilityError.h"

namespace ostrel::store {

namespace {

// readReviews reads these columns by position, so a column added or moved here has to be matched
// there. The two counts fill `affected` and `evaluated`: with five rows listed and two of them
// given a text they are 5 and 2. A row whose evaluation is '' or NULL is not counted as evaluated.
const char* const ReviewSelect = R"(
SELECT v.id, v.historyid, h.item, h."date", COALESCE(v.since, ''), v.opened, v.status,
       v.evaluation, v.decision, COALESCE(v.closed, ''), v.closedby,
       (SELECT COUNT(*) FROM reviewrows w WHERE w.reviewid = v.id),
       (SELECT COUNT(*) FROM reviewrows w WHERE w.reviewid = v.id AND w.evaluation <> '')
FROM reviews v JOIN historytable h ON h.id = v.historyid
)";

// `where` is appended to the SQL as it is, so it should hold only fixed text, with anything
// variable passed as ? and `values`. It may also be just an ORDER BY; the line break that ends
// ReviewSelect keeps the two apart.
std::vector<ImpactReview::Review> readReviews(Connection& db, const QString& where,
                                              const QVariantList& values) {
    auto st = db.prepare(QString::fromLatin1(ReviewSelect) + where);
    st->bindAll(values);
    std::vector<ImpactReview::Review> found;
    while (st->step()) {
        ImpactReview::Review r;
        r.id = st->int64(0);
        r.historyId = st->int64(1);
        r.item = st->value(2).toString();
        r.failedOn = st->value(3).toString();
        r.since = st->value(4).toString();
        r.opened = st->value(5).toString();
        r.status = st->value(6).toString();
        r.evaluation = st->value(7).toString();
        r.decision = st->value(8).toString();
        r.closed = st->value(9).toString();
        r.closedBy = st->value(10).toString();
        r.affected = int(st->int64(11));
        r.evaluated = int(st->int64(12));
        found.push_back(std::move(r));
    }
    return found;
}

// An empty date is stored as NULL; the COALESCE in ReviewSelect turns it back into '' on reading.
QVariant orNull(const QString& date) {
    return date.isEmpty() ? QVariant() : QVariant(date);
}

}  // namespace

qint64 ImpactReview::openFor(Connection& db, qint64 historyId, const QDate& opened) {
    {
        // The search goes by the history row alone, whatever the review's status, so a calibration
        // that has a review gets that one's id back and its list is not built again.
        auto st = db.prepare("SELECT id FROM reviews WHERE historyid = ?");
        st->bind(1, historyId);
        if (st->step()) return st->int64(0);
    }
    // An itemId of 0 is taken to mean that the failed history row was not found; nothing has been
    // written by then.
    const ImpactQuery::Window window = ImpactQuery::windowOf(db, historyId);
    if (window.itemId == 0)
        throw TraceabilityError(traceabilityErrors::NoReview,
                                QStringLiteral("The failed calibration is no longer there."));
    const std::vector<ImpactQuery::Row> rows = ImpactQuery::ofFailure(db, historyId);
    // No transaction is begun here. The review and its rows are separate statements, so it is the
    // caller's transaction that makes them stand or fall together.
    const qint64 id = db.insertKept(
        "INSERT INTO reviews (historyid, itemid, opened, since, status) VALUES (?, ?, ?, ?, "
        "'open') RETURNING id",
        {historyId, window.itemId, ShortDate::toIso(opened), orNull(window.since)});
    // One prepared statement serves all the rows, which is why it is reset after each step, before
    // the next values are bound.
    auto insert = db.prepare(
        "INSERT INTO reviewrows (reviewid, historyid, depth, chain) VALUES (?, ?, ?, ?)");
    for (const ImpactQuery::Row& row : rows) {
        // The chain is cut to its first 255 characters, so a longer one loses its far end and
        // keeps the standards it starts with.
        insert->bindAll({id, row.historyId, row.depth, row.chain.left(255)});
        insert->step();
        insert->reset();
    }
    return id;
}

// Looks the result up and hands over to the overload below. A history row without a calibration
// result opens nothing and gives 0.
qint64 ImpactReview::openIfFailed(Connection& db, qint64 historyId, const QDate& opened) {
    auto st = db.prepare("SELECT result FROM calresults WHERE historyid = ?");
    st->bind(1, historyId);
    if (!st->step()) return 0;
    const QString result = st->value(0).toString();
    // This is the pointer's own reset: it lets go of the statement, so the read is over before
    // openFor starts writing on the same connection. The result was copied out first.
    st.reset();
    return openIfFailed(db, historyId, result, opened);
}

// The comparison is exact and case-sensitive; a result other than these two words, '' included,
// gives 0.
qint64 ImpactReview::openIfFailed(Connection& db, qint64 historyId, const QString& result,
                                  const QDate& opened) {
    if (result != QLatin1String("fail") && result != QLatin1String("adjusted")) return 0;
    return openFor(db, historyId, opened);
}

ImpactReview::Review ImpactReview::review(Connection& db, qint64 reviewId) {
    const auto found = readReviews(db, "WHERE v.id = ?", {reviewId});
    if (found.empty())
        throw TraceabilityError(traceabilityErrors::NoReview,
                                QStringLiteral("The review is no longer there."));
    return found.front();
}

// The inner braces fill ImpactQuery::Row in the order its fields are declared, so reordering that
// struct means changing this too. The LEFT JOIN keeps listed calibrations that have no result,
// showing ''.
std::vector<ImpactReview::Listed> ImpactReview::listed(Connection& db, qint64 reviewId) {
    auto st = db.prepare(
        "SELECT w.historyid, h.item, h.\"date\", h.actionreqd, w.depth, w.chain, "
        "COALESCE(r.result, ''), w.evaluation FROM reviewrows w JOIN historytable h ON h.id = "
        "w.historyid LEFT JOIN calresults r ON r.historyid = w.historyid WHERE w.reviewid = ? "
        "ORDER BY w.id");
    st->bind(1, reviewId);
    std::vector<Listed> rows;
    while (st->step())
        rows.push_back({{st->int64(0), st->value(1).toString(), st->value(2).toString(),
                         st->value(3).toString(), int(st->int64(4)), st->value(5).toString(),
                         st->value(6).toString()},
                        st->value(7).toString()});
    return rows;
}

std::vector<ImpactReview::Review> ImpactReview::openReviews(Connection& db) {
    // Oldest first; the dates are yyyy-MM-dd text, which sorts by day, and the id settles the
    // order within one day.
    return readReviews(db, "WHERE v.status = 'open' ORDER BY v.opened, v.id", {});
}

std::vector<ImpactReview::Review> ImpactReview::allReviews(Connection& db) {
    return readReviews(db, "ORDER BY v.id", {});
}

// The text is trimmed, so blanks alone clear the evaluation and the row no longer counts in
// `evaluated`. A history row that the review doesn't list matches nothing and raises no error.
void ImpactReview::evaluate(Connection& db, qint64 reviewId, qint64 historyId,
                            const QString& evaluation) {
    db.execute("UPDATE reviewrows SET evaluation = ? WHERE reviewid = ? AND historyid = ?",
               {evaluation.trimmed(), reviewId, historyId});
}

void ImpactReview::close(Connection& db, qint64 reviewId, const QString& evaluation,
                         const QString& decision, const QString& by, const QDate& on) {
    // Blanks alone count as empty, and the test comes before the write, so a refused closing
    // leaves the review as it was.
    if (evaluation.trimmed().isEmpty() || decision.trimmed().isEmpty())
        throw TraceabilityError(
            traceabilityErrors::ReviewUnfinished,
            QStringLiteral("Record an evaluation and a decision before closing the review."));
    // The row is picked by id alone, so no row updated means there is no such review.
    if (db.execute(
            "UPDATE reviews SET status = 'closed', evaluation = ?, decision = ?, closedby = ?, "
            "closed = ? WHERE id = ?",
            {evaluation.trimmed(), decision.trimmed(), by, ShortDate::toIso(on), reviewId}) == 0)
        throw TraceabilityError(traceabilityErrors::NoReview,
                                QStringLiteral("The review is no longer there."));
}

}  // namespace ostrel::store
