#pragma once

#include <QString>
#include <optional>

#include "store/calibration/Tolerance.h"

namespace ostrel::store {

// One point a calibration tests: its name or quantity ("10 V DC"), the nominal value and unit,
// the acceptance limits and, optionally, the expanded uncertainty U the laboratory claims there
// with its coverage factor k.
struct TestPoint {
    QString name;
    double nominal = 0;
    QString unit;
    Tolerance tolerance;
    std::optional<double> uncertainty;  // U, in the point's unit
    std::optional<double> coverage;     // k

    // The test uncertainty ratio, tolerance / U; none without a U above 0.
    std::optional<double> uncertaintyRatio() const;
    // Why the point can't be used (no name, a name or unit too long or holding a control
    // character, a number that is not finite, a negative U, a k not above 0), empty when it can.
    QString problem() const;

    static constexpr int NameWidth = 40;
    static constexpr int UnitWidth = 15;
};

}  // namespace ostrel::store
