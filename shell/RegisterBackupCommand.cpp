#include "shell/RegisterBackupCommand.h"

#include <QDir>

#include "store/Clock.h"
#include "store/EngineError.h"
#include "store/ProgramFolder.h"
#include "store/RegisterBackup.h"
#include "store/ShortDate.h"
#include "widgets/Dialogs.h"
#include "widgets/FilePicker.h"
#include "widgets/Pointer.h"

namespace ostrel::shell {

QString RegisterBackupCommand::suggestedName() {
    return store::ProgramFolder::file(
        QStringLiteral("ostrel-backup-%1.mdb").arg(store::ShortDate::toIso(store::Clock::today())));
}

void RegisterBackupCommand::run() {
    const QString target =
        widgets::FilePicker::saveFileName(QStringLiteral("Backup Register"), suggestedName());
    if (target.isEmpty()) return;
    using widgets::Pointer;
    Pointer::set(Pointer::Shape::Hourglass);
    try {
        store::RegisterBackup::write(store::ProgramFolder::databasePath(), target);
    } catch (const store::EngineError& e) {
        Pointer::set(Pointer::Shape::Default);
        widgets::Dialogs::inform(QStringLiteral("The register was not backed up: ") + e.text());
        return;
    }
    Pointer::set(Pointer::Shape::Default);
    widgets::Dialogs::inform(QStringLiteral("The register was backed up to ") +
                             QDir::toNativeSeparators(target) + QStringLiteral("."));
}

}  // namespace ostrel::shell
