#pragma once

#include <QString>
#include <vector>

#include "store/schema/DerivedColumn.h"

namespace ostrel::store {

// What a list of history rows reads of each row's calibration, in the same statement as the
// rows: the result as CalibrationResult::shown words it (empty for a row without readings) and
// the certificate number. The decision a user made on an indeterminate point is told by its
// reading's verdict field (PointReading::decisionName), so the list needs no per-row reading.
class HistoryResultColumns {
public:
    static QString resultName() { return QStringLiteral("calresult"); }
    static QString certificateName() { return QStringLiteral("calcertno"); }
    // Over a history row whose key the SQL names so (the list's table, or an alias of it).
    static std::vector<DerivedColumn> columns(
        const QString& rowKey = QStringLiteral("\"historytable\".\"id\""));
};

}  // namespace ostrel::store
