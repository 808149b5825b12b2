#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <vector>

namespace ostrel::store {

// Repair of the database file: a transaction that a crash cut off is rolled back first (as any
// opening does), then an integrity check of the whole file, its rules included, that writes
// nothing, then a rebuild. A sound file is copied beside itself (ostrel.mdb.bak) before the
// rebuild rewrites it; the copy replaces the previous one only once the rebuild has succeeded. A
// damaged file, or one holding rows that break the rules, is salvaged: its readable rows that the
// rules allow go into a new file, which takes the register's name, and the original is kept beside
// it (ostrel.mdb.damaged), never changed; the one error that comes back says how many rows of each
// table were recovered, how many could not be read and how many broke the rules. A file that can't
// be read at all, is busy or may not be written is left as it was and the findings come back as
// errors.
class Repair {
public:
    struct Error {
        int number;
        QString description;
        // The finding was mended by a salvage: the register now holds what could be recovered,
        // which the description tells.
        bool recovered = false;
    };
    // What a caller on another thread sees of a repair, and how it stops one.
    struct Progress {
        // The steps done of those the repair knows of now; called on the repair's thread.
        std::function<void(int done, int total)> step;
        // Set from any thread: the repair's statements stop, and the file is left as it was
        // ("The work on the database file … was stopped.").
        const std::atomic<bool>* stop = nullptr;
    };

    // Empty on success; otherwise the errors in the order the engine found them. A register on a
    // server is not rebuilt (the server looks after its files): its layout and rules are checked.
    // May run on any thread: every handle it uses is its own.
    static std::vector<Error> run(const QString& databasePath, const Progress& progress);
    static std::vector<Error> run(const QString& databasePath);
    static QString backupPath(const QString& databasePath) { return databasePath + ".bak"; }
    // The name under which the next salvage keeps a damaged file: the first of ostrel.mdb.damaged,
    // ostrel.mdb.damaged2, ... that is free.
    static QString keptPath(const QString& databasePath);

private:
    static std::vector<Error> runHere(const QString& databasePath);
};

}  // namespace ostrel::store
