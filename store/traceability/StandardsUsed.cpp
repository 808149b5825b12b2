/*
 * Checks the standards chosen for a calibration and stores each with a copy of its state on that
 * day. record and refusal both go through statesOf, so on unchanged data refusal reports
 * beforehand what record would throw. ofHistory reads the stored copy back and takes only the
 * description from the item as it is now.
 */
#include "store/traceability/StandardsUsed.h"

#include "store/engine/Connection.h"
#include "store/traceability/StandardState.h"
#include "store/traceability/Standards.h"
#include "store/traceability/TraceabilityError.h"

namespace ostrel::store {

namespace {

// An empty date is stored as NULL, which ofHistory reads back as an empty text.
QVariant orNull(const QString& date) {
    return date.isEmpty() ? QVariant() : QVariant(date);
}

// The state of each use on the day, and the first refusal.
std::vector<StandardState> statesOf(Connection& db, const QDate& day, const StandardUses& uses,
                                    StandardsUsed::Refusal& refusal) {
    // states[i] belongs to uses[i]. The loop stops at the first refusal, so the list is complete
    // only when `refusal` was left untouched.
    std::vector<StandardState> states;
    for (const StandardUse& use : uses) {
        // Each use accepted so far added one state, so their number is the position of this use: 2
        // for the third.
        const int at = int(states.size());
        // The mark is tested first because no reason can make up for a missing one; hence
        // `reasonHelps` is false here and true below.
        if (Standards::kindOf(db, use.standardId).isEmpty()) {
            refusal = {at, false, QString("%1 is not marked as a standard.").arg(use.item)};
            return states;
        }
        StandardState state = StandardState::of(db, use.standardId, day);
        // Blanks alone are no reason. The text then reads, for example, "The standard WS-2 failed
        // its last calibration: type the reason for using it."
        if (state.needsReason() && use.reason.trimmed().isEmpty()) {
            refusal = {at, true,
                       QString("The standard %1 %2: type the reason for using it.")
                           .arg(state.item, state.unfitness())};
            return states;
        }
        states.push_back(std::move(state));
    }
    return states;
}

}  // namespace

void StandardsUsed::record(Connection& db, qint64 historyId, const QDate& day,
                           const StandardUses& uses) {
    Refusal refused;
    const std::vector<StandardState> states = statesOf(db, day, uses, refused);
    // Every use is checked before the first insert, so a refusal of the last one leaves none of
    // the others recorded. Past this point there is one state for each use.
    if (refused.use >= 0)
        throw TraceabilityError(refused.reasonHelps ? traceabilityErrors::ReasonRequired
                                                    : traceabilityErrors::NotAStandard,
                                refused.text);
    for (size_t i = 0; i < uses.size(); ++i) {
        const StandardState& s = states[i];
        // A reason typed for a standard that needed none is dropped, so a stored reason marks a
        // use that was not fit on that day.
        db.execute(
            "INSERT INTO standardsused (historyid, standardid, standard, lastdate, nextdate, "
            "lastresult, certno, reason) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {historyId, s.standardId, s.item, orNull(s.lastDate), orNull(s.nextDate), s.lastResult,
             s.certNo, s.needsReason() ? uses[i].reason.trimmed() : QString()});
    }
}

StandardsUsed::Refusal StandardsUsed::refusal(Connection& db, const QDate& day,
                                              const StandardUses& uses) {
    Refusal refused;
    // The states are not needed here; only the refusal that statesOf fills in is.
    statesOf(db, day, uses, refused);
    return refused;
}

std::vector<StandardsUsed::Recorded> StandardsUsed::ofHistory(Connection& db, qint64 historyId) {
    // The LEFT JOIN keeps a recorded use even when its item is not found, with '' as description.
    // The values below fill Recorded in the order its fields are declared.
    auto st = db.prepare(
        "SELECT u.standardid, u.standard, coalesce(i.description, ''), u.lastdate, u.nextdate, "
        "u.lastresult, u.certno, u.reason FROM standardsused u LEFT JOIN itemtable i ON i.id = "
        "u.standardid WHERE u.historyid = ? ORDER BY u.id");
    st->bind(1, historyId);
    std::vector<Recorded> rows;
    while (st->step())
        rows.push_back({st->int64(0), st->value(1).toString(), st->value(2).toString(),
                        st->value(3).toString(), st->value(4).toString(), st->value(5).toString(),
                        st->value(6).toString(), st->value(7).toString()});
    return rows;
}

}  // namespace ostrel::store
