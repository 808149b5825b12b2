#pragma once

#include <QString>
#include <optional>

#include "store/calibration/DecisionRule.h"
#include "store/calibration/TestPoint.h"

namespace ostrel::store {

// What a calibration found at one test point: the reading as found and, where the instrument was
// adjusted, as left. A point without a reading carries the reason the user gave.
struct PointReading {
    TestPoint point;
    std::optional<double> asFound;
    std::optional<double> asLeft;
    QString reason;  // NotApplicable or NotTested when there is no reading; empty otherwise
    // The user's decision (In: pass, Out: fail) where the rule leaves the reading the instrument
    // was left with indeterminate; none where the rule decides, or while the user has not.
    std::optional<DecisionRule::Verdict> decision = std::nullopt;

    static QString notApplicable() { return QStringLiteral("not applicable"); }
    static QString notTested() { return QStringLiteral("not tested"); }
    static constexpr int ReasonWidth = 20;

    bool hasReading() const { return asFound || asLeft; }
    // The reading the instrument was left with: as left where it was adjusted, else as found.
    std::optional<double> final() const { return asLeft ? asLeft : asFound; }
    static double error(const TestPoint& point, double reading) { return reading - point.nominal; }

    std::optional<DecisionRule::Verdict> asFoundVerdict(DecisionRule::Kind rule) const;
    std::optional<DecisionRule::Verdict> finalVerdict(DecisionRule::Kind rule) const;
    // The final verdict with the user's decision in place of an indeterminate one.
    std::optional<DecisionRule::Verdict> decidedVerdict(DecisionRule::Kind rule) const;
    // Whether the user decided what the rule left indeterminate.
    bool decided(DecisionRule::Kind rule) const;

    // How a reading's verdict field holds the user's decision ("decided pass", "decided fail"),
    // so that the rule's own verdict can always be worked out again from the numbers beside it;
    // and the decision such a text holds.
    static QString decisionName(DecisionRule::Verdict decision);
    static std::optional<DecisionRule::Verdict> decisionNamed(const QString& name);

    // Why the reading can't be stored, empty when it can: the point's own problem, a number that
    // is not finite, an as-left reading without an as-found one, no reading and no reason, a
    // reason beside a reading.
    QString problem() const;
};

}  // namespace ostrel::store
