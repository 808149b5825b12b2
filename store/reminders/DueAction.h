#pragma once

#include <QDate>
#include <QString>

namespace ostrel::store {

// One scheduled action that falls due within a reminder's window, as a reminder reports it.
struct DueAction {
    qint64 id = 0;  // the action's row key: the same action on every run, whatever its date
    QString item;
    QString action;
    QString operative;  // the responsibility
    QString method;
    QDate due;
    // Days from the due date to the day the reminder counts from: 0 when it falls due that day,
    // negative while it is still ahead.
    int daysOverdue = 0;

    // Due on or before the day counted from, as the overdue list has it.
    bool overdue() const { return daysOverdue >= 0; }
};

}  // namespace ostrel::store
