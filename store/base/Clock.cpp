/*
 * Gives today's date from one process-wide date, or from the system clock while that date is
 * invalid.
 */
#include "store/base/Clock.h"

namespace ostrel::store {

namespace {
QDate& fixedToday() {
    static QDate date;
    return date;
}
}  // namespace

QDate Clock::today() {
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void Clock::setToday(const QDate& date) {
    fixedToday() = date;
}

}  // namespace ostrel::store
