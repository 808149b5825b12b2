#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "store/traceability/ImpactQuery.h"

namespace ostrel::store {

class Connection;

// The review of what a failed calibration may have affected (`reviews`, and one `reviewrows`
// row per calibration it lists, as listed when it was opened). It stays open until an
// evaluation and a decision are recorded for it; each listed calibration may get an evaluation
// of its own meanwhile.
class ImpactReview {
public:
    struct Review {
        qint64 id = 0;
        qint64 historyId = 0;  // the failed calibration
        QString item;
        QString failedOn;  // the failed calibration's date
        QString since;     // the window's start ('' from the first record)
        QString opened;
        QString status;  // open or closed
        QString evaluation;
        QString decision;
        QString closed;
        QString closedBy;
        int affected = 0;   // the calibrations listed
        int evaluated = 0;  // of them, those with an evaluation of their own
    };
    struct Listed {
        ImpactQuery::Row row;
        QString evaluation;
    };

    // Opens the review of a failed calibration, listing what it may have affected; the open
    // review of that calibration when there is one already. Runs in the caller's transaction
    // when there is one. Returns the review's id.
    static qint64 openFor(Connection& db, qint64 historyId, const QDate& opened);
    // Opens one when the history row's calibration result is `fail` or `adjusted` (as found out
    // of tolerance); 0 otherwise.
    static qint64 openIfFailed(Connection& db, qint64 historyId, const QDate& opened);
    // The same where the caller has just stored the row's result and knows it.
    static qint64 openIfFailed(Connection& db, qint64 historyId, const QString& result,
                               const QDate& opened);

    static Review review(Connection& db, qint64 reviewId);  // throws for none
    static std::vector<Listed> listed(Connection& db, qint64 reviewId);
    static std::vector<Review> openReviews(Connection& db);
    static std::vector<Review> allReviews(Connection& db);

    static void evaluate(Connection& db, qint64 reviewId, qint64 historyId,
                         const QString& evaluation);
    // Closes the review; throws TraceabilityError when the evaluation or the decision is empty.
    static void close(Connection& db, qint64 reviewId, const QString& evaluation,
                      const QString& decision, const QString& by, const QDate& on);
};

}  // namespace ostrel::store
