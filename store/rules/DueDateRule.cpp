/*
 * Works out a next due date and writes it into a pending row. apply finds the period's row and
 * reads the typed action date, then leaves the sum and its range checks to nextDate. Failures are
 * thrown as EngineError before the result is written, so actions keeps its old value then, while
 * periods may already have moved.
 */
#include "store/rules/DueDateRule.h"

#include <cmath>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/records/DataControl.h"

namespace ostrel::store {

namespace {

bool isEmpty(const QVariant& value) {
    return !value.isValid() || value.isNull() ||
           (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

EngineError outOfRange() {
    return EngineError(
        errors::InvalidDate,
        QStringLiteral("The next due date would lie outside the dates from %1 to %2.")
            .arg(ShortDate::format(ShortDate::minimum()), ShortDate::format(ShortDate::maximum())));
}

}  // namespace

QVariant DueDateRule::nextDate(const QDate& actionDate, const QVariant& days) {
    if (!actionDate.isValid())
        throw EngineError(errors::InvalidDate, QStringLiteral("The action date is not a date."));
    // Tested before the conversion, since an empty text would fail there as not a number.
    if (isEmpty(days)) return QVariant();
    bool ok = false;
    const double count = days.toDouble(&ok);
    // Texts such as inf and nan convert without an error, so they are turned away here.
    if (!ok || !std::isfinite(count))
        throw EngineError(
            errors::InvalidNumber,
            QStringLiteral("The period's days (%1) are not a number.").arg(days.toString()));
    // Cut toward zero: 30.7 counts as 30 and -1.5 as -1.
    const double whole = std::trunc(count);
    // Beyond the span of the whole range the result can only fall outside it.
    const double span = double(ShortDate::minimum().daysTo(ShortDate::maximum()));
    // Also keeps the cast to qint64 below within its range.
    if (std::fabs(whole) > span) throw outOfRange();
    const QDate next = actionDate.addDays(qint64(whole));
    if (!next.isValid() || next < ShortDate::minimum() || next > ShortDate::maximum())
        throw outOfRange();
    return QVariant(ShortDate::toIso(next));
}

void DueDateRule::apply(DataControl& periods, const QString& frequencyText,
                        const QString& actionDateText, DataControl& actions) {
    periods.setIndex(QStringLiteral("periodindex"));
    // A miss is not tested here; it shows when days is read, so a bad date is reported first.
    periods.seek(QStringLiteral("="), frequencyText);
    const QDate actionDate = ShortDate::parse(actionDateText);
    if (!actionDate.isValid())
        throw EngineError(
            errors::InvalidDate,
            actionDateText.trimmed().isEmpty()
                ? QStringLiteral("There is no action date.")
                : QStringLiteral("The action date \"%1\" is not a date in the form %2.")
                      .arg(actionDateText, ShortDate::pattern()));
    // With no row found, reading days fails (NoCurrentRecord): the period miss.
    const QVariant days = periods.field(QStringLiteral("days"));
    actions.setField(QStringLiteral("nextdate"), nextDate(actionDate, days));
}

}  // namespace ostrel::store
