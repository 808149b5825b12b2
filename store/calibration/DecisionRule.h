#pragma once

#include <QString>
#include <optional>

#include "store/calibration/TestPoint.h"

namespace ostrel::store {

// How a reading is judged against its test point's limits.
//  - Simple acceptance: in tolerance when |error| <= tolerance.
//  - Guard band w = U: in tolerance when |error| <= tolerance - U, out when |error| >
//    tolerance + U, indeterminate between (the user then decides). Without a U the band is 0.
// For lower/upper limits "|error| <= tolerance" reads "low <= reading <= high", and the band
// narrows or widens each limit by U.
class DecisionRule {
public:
    enum class Kind { Simple, GuardBand };
    enum class Verdict { In, Out, Indeterminate };

    static Verdict judge(Kind rule, const TestPoint& point, double reading);

    static QString name(Kind rule);  // simple, guardband: as calresults.rule holds it
    static Kind named(const QString& name, bool* known = nullptr);  // unknown: Simple
    static QString caption(Kind rule);  // "Simple acceptance", "Guard band w = U"
    // The conformity statement's rule, as a certificate names it.
    static QString statement(Kind rule);
    static QString verdictName(Verdict verdict);  // pass, fail, indeterminate
};

}  // namespace ostrel::store
