/*
 * Copies a file-based register to a place the user picks. A register on a server is turned away
 * first; otherwise the command asks for the target, has RegisterBackup write it and reports the
 * outcome in one message. An empty target name ends the command silently, with nothing written.
 */
#include "shell/RegisterBackupCommand.h"

#include <QDir>
#include <QFileInfo>

#include "store/Clock.h"
#include "store/EngineError.h"
#include "store/ProgramFolder.h"
#include "store/RegisterBackup.h"
#include "store/ServerRegister.h"
#include "store/ShortDate.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDialogs.h"
#include "widgets/Pointer.h"

namespace ostrel::shell {

// Beside the register in use, wherever it lives.
QString RegisterBackupCommand::suggestedName() {
    // Only the day goes into the name, so a second backup on the same day is offered the same one,
    // and the dialog is opened with Existing::Refuse.
    return QDir(QFileInfo(store::ProgramFolder::databasePath()).absolutePath())
        .filePath(QStringLiteral("ostrel-backup-%1.mdb")
                      .arg(store::ShortDate::toIso(store::Clock::today())));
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
    if (target.isEmpty()) return;
    using widgets::Pointer;
    Pointer::set(Pointer::Shape::Hourglass);
    try {
        store::RegisterBackup::write(store::ProgramFolder::databasePath(), target);
    } catch (const store::EngineError& e) {
        // The pointer is reset before the message opens, here as on success, so that the user does
        // not answer it under an hourglass.
        Pointer::set(Pointer::Shape::Default);
        widgets::Dialogs::inform(QStringLiteral("The register was not backed up: ") + e.text());
        return;
    }
    Pointer::set(Pointer::Shape::Default);
    widgets::Dialogs::inform(QStringLiteral("The register was backed up to ") +
                             QDir::toNativeSeparators(target) + QStringLiteral("."));
}

}  // namespace ostrel::shell
