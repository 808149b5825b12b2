#pragma once

#include <QString>

namespace ostrel::store {

// A copy of a register taken while other handles keep it open and may be writing: one read
// transaction of the engine, so the copy holds the register as it stood at one moment.
class RegisterBackup {
public:
    // Writes the copy of `source` to `target`, which must not exist yet, and checks that the copy
    // opens and passes the engine's integrity check, rules and all. Throws EngineError; a failed
    // backup leaves no file at `target`. A register that is damaged, or holds rows that break its
    // rules, is refused (DatabaseDamaged) with a text that names the register and Repair Database.
    // The copy is written under partialPath(target) and renamed to `target` only once it is whole
    // and checked. The register itself is only read.
    static void write(const QString& source, const QString& target);
    static QString partialPath(const QString& target);
};

}  // namespace ostrel::store
