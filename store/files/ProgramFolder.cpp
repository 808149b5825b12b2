/*
 * Works out where the program's data files and its register lie from the executable's folder, the
 * overrides in settings() and the state of the disk. No result is cached: a changed override or a
 * new connection file counts from the next call on, while paths handed out earlier stay as they
 * were.
 */
#include "store/files/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "store/engine/postgres/ServerRegister.h"
#include "store/layout/DatabaseFile.h"

namespace ostrel::store {

namespace {
struct Settings {
    QString folder;
    QString registerFile;
    std::optional<bool> writable;
};

Settings& settings() {
    static Settings s;
    return s;
}

// For a program in /usr/bin this gives /usr/share/ostrel, with the ".." resolved by cleanPath().
// The result is empty unless the folder is called bin and the data folder exists.
QString installedDataPath() {
    const QDir bin(ProgramFolder::path());
    if (bin.dirName() != QLatin1String("bin")) return {};
    const QString data = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/ostrel")));
    return QFileInfo(data).isDir() ? data : QString();
}

bool programFolderWritable() {
    if (settings().writable) return *settings().writable;
    return QFileInfo(ProgramFolder::path()).isWritable();
}
}  // namespace

QString ProgramFolder::path() {
    if (!settings().folder.isEmpty()) return settings().folder;
    return QCoreApplication::applicationDirPath();
}

void ProgramFolder::setPath(const QString& folder) {
    settings().folder = folder;
}

QString ProgramFolder::dataPath() {
    const QString installed = installedDataPath();
    return installed.isEmpty() ? path() : installed;
}

QString ProgramFolder::file(const QString& name) {
    return dataPath() + QDir::separator() + name;
}

bool ProgramFolder::registerInUserData() {
    if (!settings().registerFile.isEmpty()) return false;
    // An installed program keeps its register in the user's data even when the user could write
    // the bin folder.
    return !programFolderWritable() || !installedDataPath().isEmpty();
}

QString ProgramFolder::userDataPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/ostrel");
}

QString ProgramFolder::registerFolder() {
    if (!settings().registerFile.isEmpty())
        return QFileInfo(settings().registerFile).absolutePath();
    return registerInUserData() ? userDataPath() : path();
}

QString ProgramFolder::databasePath() {
    if (!settings().registerFile.isEmpty()) return settings().registerFile;
    // A connection file beside the program (or in the user's data folder) puts the register on
    // a server.
    for (const QString& folder : {path(), userDataPath()}) {
        // The program's folder is searched first, so its connection file wins over the user's. The
        // path returned is that of the connection file itself.
        const QString connection =
            folder + QDir::separator() + ServerRegister::connectionFileName();
        if (QFileInfo(connection).isFile()) return connection;
    }
    return registerFolder() + QDir::separator() + DatabaseFile::fileName();
}

void ProgramFolder::setRegister(const QString& file) {
    // A server's name is kept as given, because absoluteFilePath() would put the current folder in
    // front of it; an existing file of that name is taken as a file. Other names are made absolute
    // now, so a later change of the current folder does not move the register.
    settings().registerFile = file.isEmpty() ? QString()
                              : ServerRegister::isServer(file) && !QFileInfo(file).isFile()
                                  ? file
                                  : QFileInfo(file).absoluteFilePath();
}

void ProgramFolder::setWritable(std::optional<bool> writable) {
    settings().writable = writable;
}

}  // namespace ostrel::store
