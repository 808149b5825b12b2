#include "store/layout/LayoutUpgrades.h"

#include <vector>

#include "store/audit/AuditStart.h"
#include "store/engine/Connection.h"

namespace ostrel::store {

namespace {

using Step = void (*)(Connection& db, int fromVersion);

// One line for each part that needs a step, in the order they run.
const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        [](Connection& db, int) { AuditStart::run(db); },  // the audit trail's first entries
    };
    return all;
}

}  // namespace

void LayoutUpgrades::run(Connection& db, int fromVersion) {
    for (const Step step : steps()) step(db, fromVersion);
}

}  // namespace ostrel::store
