#pragma once

namespace ostrel::shell {

// The main menu's Verify Audit Trail: checks the register against its audit trail (the chain of
// its entries and their replay against the tables) and tells what was found through the dialog
// seam.
class AuditTrailCheck {
public:
    static void run();
};

}  // namespace ostrel::shell
