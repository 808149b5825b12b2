#pragma once

#include <QString>
#include <vector>

namespace ostrel::store {

// A standard chosen on Do Action, and the reason typed for using it (needed when it is not fit
// for use on the action's date, see StandardState).
struct StandardUse {
    qint64 standardId = 0;
    QString item;  // the standard's item, as shown
    QString reason;
};
using StandardUses = std::vector<StandardUse>;

}  // namespace ostrel::store
