#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace ostrel::schedules {

// The number of days typed into the Calculate box and the day it leads to.
class DaysAhead {
public:
    // The leading number of the text (blanks before it, a sign and a decimal point allowed); a
    // text that does not begin with a number counts as 0. Empty when the number is too large to
    // be read at all.
    static std::optional<double> read(const QString& text);

    // The day `days` after `from`; a fraction of a day stays in the sum, so the result is the
    // date part of that moment. Empty when it lies outside the dates that can be held.
    static std::optional<QDate> after(const QDate& from, double days);
};

}  // namespace ostrel::schedules
