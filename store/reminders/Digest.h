#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

#include "store/reminders/DueAction.h"

namespace ostrel::store {

// A reminder's list of due actions as a person or a script reads it: a plain text in two groups
// (overdue, then due within the days), or CSV with one line per action.
class Digest {
public:
    // The heading line: what the list holds, counted from `today`.
    static QString heading(const std::vector<DueAction>& actions, const QDate& today, int days);
    // The heading, then each group under its caption, one aligned line per action (due date,
    // days overdue or ahead, item, action, responsibility); "Nothing is overdue or due." alone
    // when there is nothing.
    static QString text(const std::vector<DueAction>& actions, const QDate& today, int days);
    // A header line, then status, item, action, responsibility, method, due (yyyy-MM-dd) and
    // days overdue (negative while ahead); fields quoted as RFC 4180 has it, CRLF line ends.
    static QByteArray csv(const std::vector<DueAction>& actions);

    static int overdueCount(const std::vector<DueAction>& actions);
};

}  // namespace ostrel::store
