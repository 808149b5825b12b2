#pragma once

#include <QDate>
#include <QString>

namespace ostrel::store {

class Connection;

// A standard's state on a day, as a calibration made with it that day keeps it: its last
// calibration on or before the day (the latest history row of the item with a calibration
// result), that calibration's result and certificate number, and its next due date (of the
// scheduled action of that calibration, else the earliest of its scheduled actions).
struct StandardState {
    qint64 standardId = 0;
    QString item;
    QString lastDate;  // yyyy-MM-dd; '' when it had no calibration by then
    QString nextDate;  // yyyy-MM-dd; '' when none is scheduled
    QString lastResult;
    QString certNo;
    QDate day;  // the day of use

    bool notCalibratedBefore() const { return lastDate.isEmpty(); }
    bool overdue() const;
    bool lastFailed() const { return lastResult == QLatin1String("fail"); }
    // A standard overdue, last failed or not calibrated by the day is used only with a reason.
    bool needsReason() const { return notCalibratedBefore() || overdue() || lastFailed(); }
    // Why it needs one, in words ('' when it needs none).
    QString unfitness() const;

    static StandardState of(Connection& db, qint64 standardId, const QDate& day);
};

}  // namespace ostrel::store
