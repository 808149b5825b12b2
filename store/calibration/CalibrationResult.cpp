/*
 * Reduces the verdicts of a calibration's points to one result and turns results into texts and
 * back. of() and byRule() share one reduction and differ only in which verdict they ask each point
 * for. The two-argument shown() and words() take a pair of results and mention a decision only
 * where the first is indeterminate and the second is not. shownKind() reads back what shown()
 * writes, so the two must change together.
 */
#include "store/calibration/CalibrationResult.h"

namespace ostrel::store {

namespace {

std::optional<CalibrationResult::Kind> resultOf(DecisionRule::Kind rule,
                                                const std::vector<PointReading>& readings,
                                                bool withDecisions) {
    using Kind = CalibrationResult::Kind;
    using V = DecisionRule::Verdict;
    bool any = false, out = false, between = false, foundOut = false;
    for (const PointReading& r : readings) {
        const std::optional<V> left = withDecisions ? r.decidedVerdict(rule) : r.finalVerdict(rule);
        // A point without a verdict counts for nothing, not even for its as-found state; if no
        // point has one, there is no result.
        if (!left) continue;
        any = true;
        out = out || *left == V::Out;
        between = between || *left == V::Indeterminate;
        foundOut = foundOut || r.asFoundVerdict(rule) == V::Out;
    }
    if (!any) return std::nullopt;
    // The order of these tests is the ranking: one point left out fails the calibration even
    // beside indeterminate ones, and an indeterminate point outweighs an adjustment. Points left
    // in, one of them found out, give Adjusted.
    if (out) return Kind::Fail;
    if (between) return Kind::Indeterminate;
    return foundOut ? Kind::Adjusted : Kind::Pass;
}

}  // namespace

std::optional<CalibrationResult::Kind> CalibrationResult::of(
    DecisionRule::Kind rule, const std::vector<PointReading>& readings) {
    return resultOf(rule, readings, true);
}

std::optional<CalibrationResult::Kind> CalibrationResult::byRule(
    DecisionRule::Kind rule, const std::vector<PointReading>& readings) {
    return resultOf(rule, readings, false);
}

namespace {

// shownKind() compares with these texts exactly, so a new wording here would no longer match texts
// shown() wrote earlier.
const QString DecidedMark = QStringLiteral("indeterminate; decided ");
const QString AdjustedDecided = QStringLiteral("adjusted; indeterminate decided pass");

}  // namespace

QString CalibrationResult::shown(Kind byRule, Kind decided) {
    // Pass with Pass gives "pass"; Indeterminate with Fail gives "indeterminate; decided fail".
    if (byRule != Kind::Indeterminate || decided == Kind::Indeterminate) return name(decided);
    if (decided == Kind::Adjusted) return AdjustedDecided;
    return DecidedMark + name(decided);
}

std::optional<CalibrationResult::Kind> CalibrationResult::shownKind(const QString& shown) {
    // This text neither starts with the mark nor equals a plain name, so it needs its own test.
    if (shown == AdjustedDecided) return Kind::Adjusted;
    // What follows the mark must be a plain name. A bare "indeterminate" lacks the rest of the
    // mark and is read by the last line.
    if (shown.startsWith(DecidedMark)) return named(shown.mid(DecidedMark.size()));
    return named(shown);
}

QString CalibrationResult::words(Kind byRule, Kind decided) {
    if (byRule != Kind::Indeterminate || decided == Kind::Indeterminate) return words(decided);
    if (decided == Kind::Adjusted)
        return words(Kind::Adjusted) + QStringLiteral("; indeterminate points decided pass");
    return words(Kind::Indeterminate) + QStringLiteral("; decided ") + name(decided);
}

QString CalibrationResult::name(Kind kind) {
    switch (kind) {
        case Kind::Pass:
            return QStringLiteral("pass");
        case Kind::Fail:
            return QStringLiteral("fail");
        case Kind::Adjusted:
            return QStringLiteral("adjusted");
        case Kind::Indeterminate:
            return QStringLiteral("indeterminate");
    }
    return {};
}

std::optional<CalibrationResult::Kind> CalibrationResult::named(const QString& name) {
    // Compares with name() itself, so the spellings stay in one place; a new kind must also be
    // added to this list to be read back. The match is exact, case included.
    for (Kind k : {Kind::Pass, Kind::Fail, Kind::Adjusted, Kind::Indeterminate})
        if (CalibrationResult::name(k) == name) return k;
    return std::nullopt;
}

QString CalibrationResult::words(Kind kind) {
    switch (kind) {
        case Kind::Pass:
            return QStringLiteral("Calibration passed");
        case Kind::Fail:
            return QStringLiteral("Calibration failed: out of tolerance");
        case Kind::Adjusted:
            return QStringLiteral("Found out of tolerance, adjusted, then passed");
        case Kind::Indeterminate:
            return QStringLiteral("Calibration indeterminate under the guard band");
    }
    return {};
}

}  // namespace ostrel::store
