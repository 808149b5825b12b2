#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "store/repair/Repair.h"

namespace ostrel::shell {

// The main menu's Repair Database: asks, has the engine repair the database file, and reports
// the outcome, one box per error the engine found.
class DatabaseRepair {
public:
    using Engine = std::function<std::vector<store::Repair::Error>(const QString& databasePath)>;

    static void run();

    // The engine's repair by default; tests hand in one that fails in a known way. An empty
    // function goes back to the engine's.
    static void setEngine(Engine engine);

    static QString errorText(const store::Repair::Error& error);
};

}  // namespace ostrel::shell
