/*
 * Offers to create a register in the user's data folder when that is where it belongs and none is
 * there. Both questions are asked before anything is written, so declining the first leaves the
 * disk as it was. Folder, file and demo rows then follow in that order, and an engine error from
 * one of these steps ends in one message and false.
 */
#include "shell/register/NewRegisterOffer.h"

#include <QDir>
#include <QFile>

#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/DatabaseFile.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::shell {

using store::ProgramFolder;
using widgets::Dialogs;

bool NewRegisterOffer::run() {
    const QString path = ProgramFolder::databasePath();
    if (!ProgramFolder::registerInUserData() || QFile::exists(path)) return true;

    const QString folder = QDir::toNativeSeparators(ProgramFolder::registerFolder());
    auto& dialogs = Dialogs::current();
    const auto create = dialogs.message(
        QStringLiteral("There is no register yet. Ostrel keeps its register in\r%1\r\r"
                       "Create a new register there?")
            .arg(folder),
        Dialogs::applicationTitle(), Dialogs::Buttons::OkCancel, 1);
    if (create != Dialogs::Answer::Ok) return false;
    const auto demo =
        dialogs.message(QStringLiteral("Fill the new register with the demo register: sample "
                                       "equipment, scheduled actions and their history?\r\r"
                                       "No leaves it empty."),
                        Dialogs::applicationTitle(), Dialogs::Buttons::YesNo, 2);

    // Set only once create has returned. A failure while the demo rows are filled in then removes
    // the new file, so the next start asks again instead of finding a register filled in part.
    bool written = false;
    try {
        // mkpath also succeeds when the folder exists already. Its failure is thrown as an
        // EngineError so that it reaches the same message as the others.
        if (!QDir().mkpath(ProgramFolder::registerFolder()))
            throw store::EngineError(0, QStringLiteral("The folder %1 can't be made.").arg(folder));
        store::DatabaseFile::create(path);
        written = true;
        if (demo == Dialogs::Answer::Yes)
            store::DatabaseFile::fillDemo(path, store::Clock::today());
        return true;
    } catch (const store::EngineError& e) {
        if (written) QFile::remove(path);
        Dialogs::inform(QStringLiteral("The register could not be written:\r") + e.text());
        return false;
    }
}

}  // namespace ostrel::shell
