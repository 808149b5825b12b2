/*
 * Judges a reading as found and as finally left, lets the user's decision stand in where the rule
 * is undecided, and checks a reading before it is stored. Verdicts are worked out afresh from the
 * numbers on each call, so a decision takes effect only under a rule that leaves the final reading
 * indeterminate.
 */
#include "store/calibration/PointReading.h"

#include <cmath>

#include "store/calibration/CalibrationNumber.h"

namespace ostrel::store {

std::optional<DecisionRule::Verdict> PointReading::asFoundVerdict(DecisionRule::Kind rule) const {
    if (!asFound) return std::nullopt;
    return DecisionRule::judge(rule, point, *asFound);
}

std::optional<DecisionRule::Verdict> PointReading::finalVerdict(DecisionRule::Kind rule) const {
    const std::optional<double> left = final();
    if (!left) return std::nullopt;
    return DecisionRule::judge(rule, point, *left);
}

std::optional<DecisionRule::Verdict> PointReading::decidedVerdict(DecisionRule::Kind rule) const {
    const std::optional<DecisionRule::Verdict> verdict = finalVerdict(rule);
    return decided(rule) ? decision : verdict;
}

// A point without a reading has no verdict to match, so it is never decided. For 1 ± 0.1 with a U
// of 0.02, 1.09 lies between 1.08 and 1.12: a decision counts under the guard band, but not under
// simple acceptance, which passes it.
bool PointReading::decided(DecisionRule::Kind rule) const {
    return decision && *decision != DecisionRule::Verdict::Indeterminate &&
           finalVerdict(rule) == DecisionRule::Verdict::Indeterminate;
}

QString PointReading::decisionName(DecisionRule::Verdict decision) {
    return QStringLiteral("decided ") + DecisionRule::verdictName(decision);
}

std::optional<DecisionRule::Verdict> PointReading::decisionNamed(const QString& name) {
    // Only texts with the "decided" prefix match; a plain "pass" is the rule's own verdict and
    // gives none.
    for (DecisionRule::Verdict v : {DecisionRule::Verdict::In, DecisionRule::Verdict::Out})
        if (name == decisionName(v)) return v;
    return std::nullopt;
}

QString PointReading::problem() const {
    if (const QString p = point.problem(); !p.isEmpty()) return p;
    if ((asFound && !std::isfinite(*asFound)) || (asLeft && !std::isfinite(*asLeft)))
        return CalibrationNumber::notFinite();
    if (asLeft && !asFound)
        return QStringLiteral("Point '%1' has an as-left reading but no as-found one.")
            .arg(point.name);
    if (!hasReading() && reason != notApplicable() && reason != notTested())
        return QStringLiteral(
                   "Point '%1' has no reading: give one, or say why (not applicable, not "
                   "tested).")
            .arg(point.name);
    if (hasReading() && !reason.isEmpty())
        return QStringLiteral("Point '%1' has a reading and a reason for having none.")
            .arg(point.name);
    return {};
}

}  // namespace ostrel::store
