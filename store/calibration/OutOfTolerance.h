#pragma once

#include <QSet>
#include <QString>
#include <memory>

namespace ostrel::store {

class Connection;
class Statement;

// The items whose last calibration failed: of each item's calibrations that decided pass or
// fail (pass, adjusted, fail; an indeterminate one decides nothing), the latest by date and
// then by entry is a fail. An item stays out of tolerance until a later calibration passes.
class OutOfTolerance {
public:
    // The items' fold keys (FoldKey::of), so that any case of a name finds its item.
    static QSet<QString> items(Connection& db);
    // The statement of items(), for a list that reads them again and again (on every move of
    // its window): prepared once, then run by items(Statement&).
    static std::unique_ptr<Statement> prepare(Connection& db);
    static QSet<QString> items(Statement& prepared);
};

}  // namespace ostrel::store
