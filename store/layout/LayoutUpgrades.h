#pragma once

namespace ostrel::store {

class Connection;

// What bringing a file of an earlier layout version up to date does once its tables are rebuilt,
// in the same transaction: the steps of the parts of the register that start from the rows the
// file already holds.
class LayoutUpgrades {
public:
    static void run(Connection& db, int fromVersion);
};

}  // namespace ostrel::store
