#pragma once

#include <QString>

namespace ostrel::shell {

// The main menu's Backup Register: asks for the name of the copy and writes it from the
// register in the program's folder, which other windows may hold open meanwhile.
class RegisterBackupCommand {
public:
    static void run();

    static QString suggestedName();  // ostrel-backup-yyyy-MM-dd.mdb beside the register
};

}  // namespace ostrel::shell
