#pragma once

#include <QString>

namespace ostrel::shell {

// ostrel --check: where the help file, the seventeen report definitions and the register are
// found, and whether the main menu opens. The register need not exist yet.
class InstallCheck {
public:
    struct Outcome {
        QString report;  // one line per file or folder looked at
        bool passed = false;
    };

    static constexpr int kReports = 17;

    // Opens the main menu (registered already) and closes it again.
    static Outcome run();
};

}  // namespace ostrel::shell
