#pragma once

#include <QString>
#include <vector>

namespace ostrel::store {

// Repair of the database file: an integrity check of the whole file, then a rebuild. The file is
// copied beside itself (ostrel.mdb.bak) before anything rewrites it; a file that can't be read,
// is busy, or is damaged is left as it was and the findings come back as errors.
class Repair {
public:
    struct Error {
        int number;
        QString description;
    };
    // Empty on success; otherwise the errors in the order the engine found them.
    static std::vector<Error> run(const QString& databasePath);
    static QString backupPath(const QString& databasePath) { return databasePath + ".bak"; }
};

}  // namespace ostrel::store
