/*
 * Works out which readings a tolerance accepts, and gives its stored name, its text for the user
 * and the reason it can't be used. Each of these switches on kind, which decides the fields that
 * count. limits() checks nothing itself: a negative amount would put low above high, so problem()
 * has to be asked first.
 */
#include "store/calibration/Tolerance.h"

#include <QLocale>
#include <cmath>

#include "store/calibration/CalibrationNumber.h"

namespace ostrel::store {

Tolerance::Interval Tolerance::limits(double nominal, double reading) const {
    switch (kind) {
        case Kind::Absolute:
            return {nominal - amount, nominal + amount};
        case Kind::PercentOfReading: {
            // The size of the reading keeps low below high for negative readings: 2 % at -50 is 1,
            // so a nominal -49 accepts -50 to -48.
            const double tol = amount / 100.0 * std::fabs(reading);
            return {nominal - tol, nominal + tol};
        }
        case Kind::PercentOfSpan: {
            const double tol = amount / 100.0 * std::fabs(span);
            return {nominal - tol, nominal + tol};
        }
        case Kind::Limits:
            return {lower, upper};
    }
    return {nominal, nominal};
}

double Tolerance::halfWidth(double nominal) const {
    // The nominal value stands in for the reading: 1 % of reading at 200 gives 198 to 202, so 2.
    const Interval at = limits(nominal, nominal);
    return (at.high - at.low) / 2.0;
}

QString Tolerance::kindName(Kind kind) {
    switch (kind) {
        case Kind::Absolute:
            return QStringLiteral("abs");
        case Kind::PercentOfReading:
            return QStringLiteral("reading");
        case Kind::PercentOfSpan:
            return QStringLiteral("span");
        case Kind::Limits:
            return QStringLiteral("limits");
    }
    return {};
}

Tolerance::Kind Tolerance::kindNamed(const QString& name, bool* known) {
    // Searching through kindName() keeps both directions in step, but a new kind must join this
    // list too, or its stored name comes back as unknown.
    for (Kind k : {Kind::Absolute, Kind::PercentOfReading, Kind::PercentOfSpan, Kind::Limits})
        if (kindName(k) == name) {
            if (known) *known = true;
            return k;
        }
    if (known) *known = false;
    return Kind::Absolute;
}

QString Tolerance::shown(const QString& unit) const {
    const auto n = [](double v) { return CalibrationNumber::shown(v); };
    const QString u = unit.isEmpty() ? QString() : ' ' + unit;
    switch (kind) {
        case Kind::Absolute:
            return QStringLiteral("± %1%2").arg(n(amount), u);
        case Kind::PercentOfReading:
            return QStringLiteral("± %1 % of reading").arg(n(amount));
        case Kind::PercentOfSpan:
            return QStringLiteral("± %1 % of span %2%3").arg(n(amount), n(span), u);
        case Kind::Limits:
            return QStringLiteral("%1 to %2%3").arg(n(lower), n(upper), u);
    }
    return {};
}

QString Tolerance::problem() const {
    // NaN compares false with everything, so it would pass the range checks below. Fields the kind
    // doesn't use are checked too.
    for (double v : {amount, span, lower, upper})
        if (!std::isfinite(v)) return CalibrationNumber::notFinite();
    switch (kind) {
        case Kind::Absolute:
        case Kind::PercentOfReading:
            if (amount < 0) return QStringLiteral("The tolerance may not be negative.");
            break;
        case Kind::PercentOfSpan:
            if (amount < 0) return QStringLiteral("The tolerance may not be negative.");
            if (span <= 0) return QStringLiteral("A tolerance of % of span needs a span above 0.");
            break;
        case Kind::Limits:
            // Equal limits pass and accept exactly one reading.
            if (lower > upper)
                return QStringLiteral("The lower limit may not lie above the upper limit.");
            break;
    }
    return {};
}

}  // namespace ostrel::store
