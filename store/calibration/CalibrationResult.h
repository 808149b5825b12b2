#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "store/calibration/DecisionRule.h"
#include "store/calibration/PointReading.h"

namespace ostrel::store {

// The overall result of a calibration from its readings under one decision rule:
//  - Fail: a point is out of tolerance as left (or as found, where it was not adjusted);
//  - Indeterminate: none is out, but one lies in the guard band as left;
//  - Adjusted: a point was out of tolerance as found, and every point is in tolerance as left;
//  - Pass: every point read is in tolerance as left, and none was out as found.
// Points without a reading (not applicable, not tested) are left out; a calibration with no
// reading at all has no result.
class CalibrationResult {
public:
    enum class Kind { Pass, Fail, Adjusted, Indeterminate };

    // With the user's decisions in place of the indeterminate verdicts they decided.
    static std::optional<Kind> of(DecisionRule::Kind rule,
                                  const std::vector<PointReading>& readings);
    // By the rule alone, as if nothing were decided.
    static std::optional<Kind> byRule(DecisionRule::Kind rule,
                                      const std::vector<PointReading>& readings);

    // The result as a history list shows it: its name, and where the user's decisions made
    // it what the rule left indeterminate, "indeterminate; decided pass" (or fail), or
    // "adjusted; indeterminate decided pass". shownKind reads back the result such a text shows.
    static QString shown(Kind byRule, Kind decided);
    static std::optional<Kind> shownKind(const QString& shown);
    // The words of the result, with the decision: "Calibration indeterminate under the guard
    // band; decided pass".
    static QString words(Kind byRule, Kind decided);

    static QString name(Kind kind);  // pass, fail, adjusted, indeterminate
    static std::optional<Kind> named(const QString& name);
    static QString words(Kind kind);  // as the Results text and the certificate say it
    // Whether the instrument was found out of tolerance: fail or adjusted.
    static bool foundOut(Kind kind) { return kind == Kind::Fail || kind == Kind::Adjusted; }

    static constexpr int NameWidth = 15;
};

}  // namespace ostrel::store
