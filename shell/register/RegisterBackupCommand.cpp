/*
 * Copies the register in use to a file the user names, starting from a suggested folder and dated
 * name. A register on a server is turned away first, before a name is asked for. The outcome, good
 * or bad, is told in a box once the pointer is back to normal.
 */
#include "shell/register/RegisterBackupCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/base/ShortDate.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/files/ProgramFolder.h"
#include "store/repair/RegisterBackup.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/FileDialogs.h"
#include "widgets/seams/Pointer.h"

namespace ostrel::shell {

// Beside the register in use, unless it lives in the user's hidden data folder: then in the
// user's documents folder, where a copy is found again.
QString RegisterBackupCommand::suggestedName() {
    QString folder = QFileInfo(store::ProgramFolder::databasePath()).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Comparing QFileInfo objects asks whether both paths mean the same file, so two spellings of
    // one folder still match. The documents path is empty when the system can't tell it, and then
    // the register's own folder stays.
    if (QFileInfo(folder) == QFileInfo(store::ProgramFolder::userDataPath()) &&
        !documents.isEmpty())
        folder = documents;
    // The name holds the day but no time, so a second backup on the same day gets the same
    // suggestion.
    return QDir(folder).filePath(
        QStringLiteral("ostrel-backup-%1.mdb").arg(store::ShortDate::toIso(store::Clock::today())));
}

void RegisterBackupCommand::run() {
    if (store::ServerRegister::isServer(store::ProgramFolder::databasePath())) {
        widgets::Dialogs::inform(
            QStringLiteral("The register is kept on a PostgreSQL server: back it up with the "
                           "server's own tools (pg_dump), which copy it while others work on it."));
        return;
    }
    const QString target = widgets::FileDialogs::saveFileName(
        QStringLiteral("Backup Register"), suggestedName(),
        QStringLiteral("Registers (*.mdb);;All files (*)"), widgets::FileDialogs::Existing::Refuse);
    // An empty name means the dialog gave no target: nothing is written and nothing is said.
    if (target.isEmpty()) return;
    using widgets::Pointer;
    Pointer::set(Pointer::Shape::Hourglass);
    try {
        store::RegisterBackup::write(store::ProgramFolder::databasePath(), target);
    } catch (const store::EngineError& e) {
        // Put back here as well, since the error leaves the block before the normal reset below is
        // reached.
        Pointer::set(Pointer::Shape::Default);
        widgets::Dialogs::inform(QStringLiteral("The register was not backed up: ") + e.text());
        return;
    }
    Pointer::set(Pointer::Shape::Default);
    widgets::Dialogs::inform(QStringLiteral("The register was backed up to ") +
                             QDir::toNativeSeparators(target) + QStringLiteral("."));
}

}  // namespace ostrel::shell
