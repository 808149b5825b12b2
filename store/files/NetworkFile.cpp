/*
 * Finds out whether a database file lies on a network file system and hands a warning text to the
 * receiver that was set, once for each path in a run. The detector, the receiver and the set of
 * paths already looked at are shared by the whole process and made on first use.
 */
#include "store/files/NetworkFile.h"

#include <sys/vfs.h>
#include <QFileInfo>
#include <QSet>

#include "store/engine/postgres/ServerRegister.h"

namespace ostrel::store {

namespace {

NetworkFile::Detector& detector() {
    static NetworkFile::Detector d;
    return d;
}

NetworkFile::Warning& warning() {
    static NetworkFile::Warning w;
    return w;
}

QSet<QString>& warned() {
    static QSet<QString> paths;
    return paths;
}

// The kernel's magic numbers of the network file systems (linux/magic.h and the cifs/smb
// client's own).
QString kernelFileSystemOf(const QString& path) {
    struct statfs info {};
    // The folder is asked rather than the file, so a file that does not exist yet gets an answer
    // too. A failed call counts as local.
    const QString folder = QFileInfo(path).absolutePath();
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0) return {};
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0x6969UL:
            return QStringLiteral("NFS");
        case 0x517BUL:
        case 0xFF534D42UL:
        case 0xFE534D42UL:
            return QStringLiteral("SMB/CIFS");
        case 0x564C:
            return QStringLiteral("NCP");
        default:
            return {};
    }
}

}  // namespace

QString NetworkFile::fileSystemOf(const QString& path) {
    // A detector that is set replaces the kernel's answer entirely, even when it returns an empty
    // name.
    return detector() ? detector()(path) : kernelFileSystemOf(path);
}

void NetworkFile::setDetector(Detector d) {
    detector() = std::move(d);
}

void NetworkFile::setWarning(Warning w) {
    warning() = std::move(w);
}

void NetworkFile::forgetWarned() {
    warned().clear();
}

QString NetworkFile::warningText(const QString& path, const QString& fileSystem) {
    return QStringLiteral(
               "The database file %1 is on a network drive (%2). File locking there is not "
               "reliable: when several people use this register at once, changes can be lost "
               "or the file damaged. Keep the register on this computer's own disk, or, for "
               "several users over a network, on a database server.")
        .arg(path, fileSystem);
}

// With no receiver set the path is not remembered, so one set later can still be told of it.
void NetworkFile::opened(const QString& path) {
    // A register on a server is the server's to keep, wherever its name is written.
    if (!warning() || warned().contains(path) || ServerRegister::isServer(path)) return;
    const QString fileSystem = fileSystemOf(path);
    // Remembered before the receiver is called, so opening the same path from inside it gives no
    // second warning. Local paths are remembered too and not looked up again.
    warned().insert(path);
    if (!fileSystem.isEmpty()) warning()(warningText(path, fileSystem));
}

}  // namespace ostrel::store
