#pragma once

#include <QString>
#include <optional>

namespace ostrel::store {

// Where the program finds its files.
//
// The program's folder is the folder of the executable. When it is a bin folder with
// share/ostrel beside it (an installed program), the help file and the report definitions lie
// in that data folder; otherwise they lie in the program's folder.
//
// The register is the file named on the command line; else ostrel.mdb in the program's folder
// when the user can write that folder and it is not an installed program (a build tree, a copy
// in the user's own folder); else ostrel.mdb in the user's data folder ($XDG_DATA_HOME/ostrel).
// Its backups go to the same folder.
class ProgramFolder {
public:
    static QString path();
    static void setPath(const QString& folder);  // tests; empty goes back to the executable's

    // The folder of the help file and the report definitions.
    static QString dataPath();
    // The data folder, the separator and the file name; the separator is always added.
    static QString file(const QString& name);

    static QString databasePath();
    static QString registerFolder();
    // The register named on the command line; empty goes back to the rules above.
    static void setRegister(const QString& file);
    // True when the register lives in the user's data folder.
    static bool registerInUserData();
    static QString userDataPath();

    // As if the user could (true) or could not (false) write the program's folder; nullopt asks
    // the file system. Tests run as a user who can write everywhere.
    static void setWritable(std::optional<bool> writable);
};

}  // namespace ostrel::store
