#pragma once

#include <QString>

#include "store/engine/Connection.h"

namespace ostrel::reports {

// The read-only handle a report reads the register through, its failures told as the report's:
// ReportFailure DatabaseMissing (no register named, or none there) or DatabaseError.
class RegisterReading {
public:
    static store::Connection open(const QString& databasePath);
};

}  // namespace ostrel::reports
