/*
 * Writes a done action as one transaction: the history row, its calibration readings, the
 * standards used and the scheduled action's new state. The history row goes first because the
 * other records refer to its id. A review may be opened last, and its id is published in
 * openedReview_ only after the transaction has succeeded.
 */
#include "actions/DoneActionStore.h"

#include <optional>

#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/base/ShortDate.h"
#include "store/calibration/CalibrationResult.h"
#include "store/calibration/CalibrationStore.h"
#include "store/engine/Connection.h"
#include "store/records/SharedConnection.h"
#include "store/schema/Schema.h"
#include "store/traceability/ImpactReview.h"
#include "store/traceability/StandardsUsed.h"
#include "store/writing/OtherUserChange.h"
#include "store/writing/RowWriter.h"

namespace ostrel::actions {

DoneActionStore::DoneActionStore(const QString& databasePath) : path_(databasePath) {}

DoneActionStore::~DoneActionStore() = default;

void DoneActionStore::store(const DoneAction& done) {
    using store::RowWriter;
    // Opened at the first store and kept for later ones.
    if (!connection_) connection_ = store::SharedConnection::open(path_).connection;
    store::Connection& db = *connection_;
    const store::TableDef& history = *store::Schema::table(QStringLiteral("historytable"));
    const store::TableDef& actions = *store::Schema::table(QStringLiteral("ostreltable"));
    // Reset before the transaction, so that after a failed store no review id from an earlier
    // action is left behind.
    openedReview_ = 0;
    qint64 review = 0;
    db.transaction([&] {
        const qint64 historyId = RowWriter::insert(db, history,
                                                   {{"item", done.item},
                                                    {"date", done.date},
                                                    {"results", done.results},
                                                    {"actionreqd", done.actionreqd},
                                                    {"notes", done.notes},
                                                    {"operative", done.operative}});
        // Stays empty when there are no readings, which is different from a calibration that
        // passed: without a result the review step is not even tried.
        std::optional<store::CalibrationResult::Kind> result;
        if (!done.readings.empty())
            result = store::CalibrationStore::writeReadings(db, historyId, done.decisionRule,
                                                            done.readings, done.certificateNumber);
        // The standards are recorded as of the action's own date, while a review further down is
        // opened with today's date. For an action done on the 3rd and entered on the 5th, these
        // are the 3rd and the 5th.
        store::StandardsUsed::record(db, historyId, store::ShortDate::fromIso(done.date.toString()),
                                     done.standards);
        // Two people doing the same action at once store one history row: the second finds
        // the action changed and the whole transaction, history row included, is undone.
        const auto outcome = RowWriter::updateUnchanged(db, actions, done.actionRow,
                                                        {{"lastdate", done.lastdate},
                                                         {"nextdate", done.nextdate},
                                                         {"results", done.results},
                                                         {"notes", done.notes},
                                                         {"opertemp", done.opertemp}},
                                                        done.actionAsRead);
        // updateUnchanged reports a conflict through its return value, so it has to be turned into
        // an exception here. Returning normally would keep the history row without the matching
        // change to the scheduled action.
        if (outcome == RowWriter::Outcome::Changed) throw store::OtherUserChange::changed();
        if (outcome == RowWriter::Outcome::Gone) throw store::OtherUserChange::deleted();
        // A calibration found out of tolerance opens the review of what it may have affected
        // (a history row without readings has no result).
        if (result)
            review = store::ImpactReview::openIfFailed(
                db, historyId, store::CalibrationResult::name(*result), store::Clock::today());
    });
    // Reached only when the transaction did not throw. The id is held in a local until then, so a
    // review that was undone is never reported; 0 means that none was opened.
    openedReview_ = review;
}

}  // namespace ostrel::actions
