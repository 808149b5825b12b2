#include "store/layout/LayoutUpgrades.h"

#include <vector>

#include "store/audit/AuditStart.h"
#include "store/engine/Connection.h"
#include "store/schema/UniqueGuards.h"

namespace ostrel::store {

namespace {

using Step = void (*)(Connection& db, int fromVersion);

// The rebuilt tables' rows were written before their triggers were made: their unique fields'
// guards are filled from them.
void fillUniqueGuards(Connection& db, int) {
    for (const QString& statement : UniqueGuards::fillStatements()) db.executeScript(statement);
}

// One line for each part that needs a step, in the order they run.
const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        fillUniqueGuards,
        // The audit trail's first entries, where the earlier layout had no trail (version 4 had).
        [](Connection& db, int from) {
            if (from < 4) AuditStart::run(db);
        },
    };
    return all;
}

}  // namespace

void LayoutUpgrades::run(Connection& db, int fromVersion) {
    for (const Step step : steps()) step(db, fromVersion);
}

}  // namespace ostrel::store
