#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "store/rules/OverdueQuery.h"

namespace ostrel::store {

class DataControl;

// The due-date rule: the next due date is the action date plus the period's days.
class DueDateRule {
public:
    // The date `days` calendar days after `actionDate`; a fractional count is cut to whole days.
    // The result is the date as yyyy-MM-dd text; null when days is empty. Throws EngineError
    // (InvalidDate) when the result lies outside the dates a field can hold, (InvalidNumber) when
    // days is not a number.
    static QVariant nextDate(const QDate& actionDate, const QVariant& days);

    // The rule as the action form runs it: make periodindex current on `periods` (table mode on
    // periodtable), Seek "=" the frequency text, read the action date text in the short date
    // form, add the found row's days, write the result (yyyy-MM-dd or null) into nextdate of the
    // pending row of `actions`. Throws EngineError at the first failing step: unreadable or
    // empty date (InvalidDate), period miss (NoCurrentRecord).
    static void apply(DataControl& periods, const QString& frequencyText,
                      const QString& actionDateText, DataControl& actions);
};

}  // namespace ostrel::store
