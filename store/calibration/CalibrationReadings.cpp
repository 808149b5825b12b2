/*
 * Walks the points in the order given and reports the first problem one of them names.
 */
#include "store/calibration/CalibrationReadings.h"

#include <algorithm>

namespace ostrel::store {

bool CalibrationReadings::recorded(const std::vector<PointReading>& readings) {
    return std::any_of(readings.begin(), readings.end(),
                       [](const PointReading& r) { return r.hasReading(); });
}

QString CalibrationReadings::problem(const std::vector<PointReading>& readings) {
    // The points' own checks run only past this line; an empty list has no problem either.
    if (!recorded(readings)) return {};
    for (const PointReading& r : readings)
        if (const QString p = r.problem(); !p.isEmpty()) return p;
    return {};
}

}  // namespace ostrel::store
