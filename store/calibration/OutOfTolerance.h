#pragma once

#include <QSet>
#include <QString>

namespace ostrel::store {

class Connection;

// The items whose last calibration failed: of each item's calibrations that decided pass or
// fail (pass, adjusted, fail; an indeterminate one decides nothing), the latest by date and
// then by entry is a fail. An item stays out of tolerance until a later calibration passes.
class OutOfTolerance {
public:
    // The items' fold keys (FoldKey::of), so that any case of a name finds its item.
    static QSet<QString> items(Connection& db);
};

}  // namespace ostrel::store
