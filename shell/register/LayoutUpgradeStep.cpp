/*
 * Brings an older register file up to date by opening it once through RegisterOpener, behind an
 * hourglass and a progress box. Anything but a plain file with a readable, lower layout version is
 * passed over in silence. Success is told in a box that names the kept copy, while an engine error
 * shows nothing here.
 */
#include "shell/register/LayoutUpgradeStep.h"

#include <QDir>
#include <QFileInfo>

#include "store/base/EngineError.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/LayoutVersion.h"
#include "store/layout/RegisterOpener.h"
#include "store/schema/Schema.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Pointer.h"
#include "widgets/seams/Progress.h"

namespace ostrel::shell {

void LayoutUpgradeStep::run() {
    const QString path = store::ProgramFolder::databasePath();
    if (store::ServerRegister::isServer(path) || !QFileInfo(path).isFile()) return;
    // Read before the upgrade, because the name of the kept copy is built from the old version
    // number.
    const std::optional<int> version = store::LayoutVersion::of(path);
    // Were the program's layout 5, versions 0 to 4 would go on, while 5 or more, a negative number
    // or none at all would return here.
    if (!version || *version < 0 || *version >= store::Schema::LayoutVersion) return;

    using widgets::Pointer;
    Pointer::set(Pointer::Shape::Hourglass);
    // One transaction, which is not stopped half way: no Cancel.
    auto progress = widgets::Progress::open(
        {widgets::Dialogs::applicationTitle(),
         QStringLiteral("Bringing the register %1 up to date for this version of the program…")
             .arg(QDir::toNativeSeparators(path)),
         0, false});
    bool done = false;
    try {
        // The opening itself does the upgrade, so the connection it returns is dropped at once.
        widgets::Progress::runAside([&] { store::RegisterOpener::open(path); });
        done = true;
    } catch (const store::EngineError&) {
        // The first form to open the register says why, in its own words.
    }
    progress.reset();
    Pointer::set(Pointer::Shape::Default);
    if (done)
        widgets::Dialogs::inform(
            QStringLiteral("The register %1 was brought up to date for this version of the "
                           "program. The file as it was is kept as %2.")
                .arg(QDir::toNativeSeparators(path),
                     QDir::toNativeSeparators(store::LayoutVersion::copyPath(path, *version))));
}

}  // namespace ostrel::shell
