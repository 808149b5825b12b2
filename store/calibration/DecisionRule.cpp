#include "store/calibration/DecisionRule.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ostrel::store {

namespace {

// A reading typed as the limit itself is at the limit: 1.1 against 1 ± 0.1 is in tolerance,
// though 1.1 - 1 is a little above 0.1 in binary. The comparisons allow a few units in the last
// place of the largest number involved, far below any reading's resolution.
double slack(double a, double b, double c, double d) {
    return 16 * DBL_EPSILON *
           std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d), DBL_MIN});
}

bool atMost(double x, double limit, double s) {
    return x <= limit + s;
}

}  // namespace

DecisionRule::Verdict DecisionRule::judge(Kind rule, const TestPoint& point, double reading) {
    const Tolerance::Interval at = point.tolerance.limits(point.nominal, reading);
    const double band =
        rule == Kind::GuardBand && point.uncertainty ? std::fabs(*point.uncertainty) : 0.0;
    const double s = slack(reading, at.low, at.high, band);
    // Inside [low + band, high - band]: in; outside [low - band, high + band]: out.
    const bool in = atMost(at.low + band, reading, s) && atMost(reading, at.high - band, s);
    if (in) return Verdict::In;
    const bool out = !atMost(at.low - band, reading, s) || !atMost(reading, at.high + band, s);
    if (out || rule == Kind::Simple) return Verdict::Out;
    return Verdict::Indeterminate;
}

QString DecisionRule::name(Kind rule) {
    return rule == Kind::GuardBand ? QStringLiteral("guardband") : QStringLiteral("simple");
}

DecisionRule::Kind DecisionRule::named(const QString& name, bool* known) {
    const bool guard = name == QLatin1String("guardband");
    if (known) *known = guard || name == QLatin1String("simple");
    return guard ? Kind::GuardBand : Kind::Simple;
}

QString DecisionRule::caption(Kind rule) {
    return rule == Kind::GuardBand ? QStringLiteral("Guard band w = U")
                                   : QStringLiteral("Simple acceptance");
}

QString DecisionRule::statement(Kind rule) {
    return rule == Kind::GuardBand
               ? QStringLiteral(
                     "Conformity was decided by guard banding with w = U: a reading passes "
                     "when |error| <= tolerance - U, fails when |error| > tolerance + U, and "
                     "is indeterminate otherwise.")
               : QStringLiteral(
                     "Conformity was decided by simple acceptance: a reading passes when "
                     "|error| <= tolerance; the uncertainty is not taken into account.");
}

QString DecisionRule::verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::In:
            return QStringLiteral("pass");
        case Verdict::Out:
            return QStringLiteral("fail");
        case Verdict::Indeterminate:
            return QStringLiteral("indeterminate");
    }
    return {};
}

}  // namespace ostrel::store
