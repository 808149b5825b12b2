/*
 * Works out a point's uncertainty ratio and checks its fields, giving the first problem found as
 * text and leaving the tolerance to check itself last.
 */
#include "store/calibration/TestPoint.h"

#include <cmath>

#include "store/calibration/CalibrationNumber.h"

namespace ostrel::store {

namespace {

bool hasControlCharacter(const QString& text) {
    for (QChar c : text)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

}  // namespace

std::optional<double> TestPoint::uncertaintyRatio() const {
    // A U of 0 would divide by zero. With a half width of 0.1, a U of 0.02 gives 5.
    if (!uncertainty || *uncertainty <= 0) return std::nullopt;
    return tolerance.halfWidth(nominal) / *uncertainty;
}

QString TestPoint::problem() const {
    if (name.trimmed().isEmpty()) return QStringLiteral("A test point needs a name.");
    if (name.size() > NameWidth)
        return QStringLiteral("A test point's name may hold at most %1 characters.").arg(NameWidth);
    if (unit.size() > UnitWidth)
        return QStringLiteral("A unit may hold at most %1 characters.").arg(UnitWidth);
    if (hasControlCharacter(name) || hasControlCharacter(unit))
        return QStringLiteral("A test point's name and unit may not hold control characters.");
    // Must come before the sign checks below: a NaN compares false with 0 either way and would
    // pass them both.
    if (!std::isfinite(nominal) || (uncertainty && !std::isfinite(*uncertainty)) ||
        (coverage && !std::isfinite(*coverage)))
        return CalibrationNumber::notFinite();
    if (uncertainty && *uncertainty < 0)
        return QStringLiteral("The uncertainty U may not be negative.");
    if (coverage && *coverage <= 0) return QStringLiteral("The coverage factor k must be above 0.");
    return tolerance.problem();
}

}  // namespace ostrel::store
