#include "schedules/DaysAhead.h"

#include <QRegularExpression>
#include <cmath>

#include "store/base/ShortDate.h"

namespace ostrel::schedules {

std::optional<double> DaysAhead::read(const QString& text) {
    static const QRegularExpression leading(
        QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))"));
    const auto match = leading.match(text);
    if (!match.hasMatch()) return 0.0;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);  // '.' whatever the user's locale
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<QDate> DaysAhead::after(const QDate& from, double days) {
    if (!from.isValid() || !std::isfinite(days)) return std::nullopt;
    // Midnight of `from` plus the days: the date part is the whole days below the sum.
    const double day = static_cast<double>(from.toJulianDay()) + std::floor(days);
    const auto first = static_cast<double>(store::ShortDate::minimum().toJulianDay());
    const auto last = static_cast<double>(store::ShortDate::maximum().toJulianDay());
    if (day < first || day > last) return std::nullopt;
    return QDate::fromJulianDay(static_cast<qint64>(day));
}

}  // namespace ostrel::schedules
