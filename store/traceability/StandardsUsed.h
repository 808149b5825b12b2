#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "store/traceability/StandardUse.h"

namespace ostrel::store {

class Connection;

// The standards used for a history row (`standardsused`), each with its state at the moment of
// use, so that a later calibration of the standard leaves what was recorded as it was.
class StandardsUsed {
public:
    // One standard as recorded with a history row: what a certificate lists.
    struct Recorded {
        qint64 standardId = 0;
        QString standard;     // the item as it was named at use
        QString description;  // the item's description now
        QString lastDate;     // yyyy-MM-dd or ''
        QString nextDate;     // yyyy-MM-dd or ''
        QString lastResult;
        QString certNo;
        QString reason;  // '' when it was fit for use
    };

    // Records the uses with the history row, each with its state on `day`, inside the caller's
    // transaction. Throws TraceabilityError, recording nothing more, for an item that is no
    // standard or for a standard not fit for use on that day chosen without a reason.
    static void record(Connection& db, qint64 historyId, const QDate& day,
                       const StandardUses& uses);
    // What record() would refuse of these uses on that day: the first use refused (-1 for
    // none), whether a reason would admit it, and the refusal's text.
    struct Refusal {
        int use = -1;
        bool reasonHelps = false;
        QString text;
    };
    static Refusal refusal(Connection& db, const QDate& day, const StandardUses& uses);
    // The standards recorded with a history row, in the order they were chosen: the rows the
    // certificate of the calibration prints.
    static std::vector<Recorded> ofHistory(Connection& db, qint64 historyId);
};

}  // namespace ostrel::store
