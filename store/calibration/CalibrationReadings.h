#pragma once

#include <QString>
#include <vector>

#include "store/calibration/PointReading.h"

namespace ostrel::store {

// The readings of one calibration taken together.
class CalibrationReadings {
public:
    // Whether any point has a reading: only then is anything of the calibration stored.
    static bool recorded(const std::vector<PointReading>& readings);
    // Why the readings can't be stored, empty when they can: once a point has a reading, every
    // point needs one or a reason for having none.
    static QString problem(const std::vector<PointReading>& readings);
};

}  // namespace ostrel::store
