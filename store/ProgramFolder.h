#pragma once

#include <QString>

namespace ostrel::store {

// The program's folder: the folder of the executable. Tests point it at a temporary folder.
class ProgramFolder {
public:
    static QString path();
    static void setPath(const QString& folder);  // empty goes back to the executable's folder

    // The folder, the separator and the file name; the separator is always added.
    static QString file(const QString& name);
    static QString databasePath() { return file(QStringLiteral("ostrel.mdb")); }
};

}  // namespace ostrel::store
