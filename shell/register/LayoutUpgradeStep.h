#pragma once

namespace ostrel::shell {

// At start-up, a register file of an earlier layout version is brought up to date before any
// form opens it: the rebuild of a large register takes a while, so it runs beside the windows
// behind a progress dialog, and the user is told afterwards where the copy of the old file is.
// A register that is up to date, on a server, or that can't be brought up to date is left to the
// forms, which open it (and say what is wrong) as they always do.
class LayoutUpgradeStep {
public:
    static void run();
};

}  // namespace ostrel::shell
