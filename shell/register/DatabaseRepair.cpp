#include "shell/register/DatabaseRepair.h"

#include "store/engine/postgres/ServerRegister.h"
#include "store/files/ProgramFolder.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::shell {

namespace {
using widgets::Dialogs;

DatabaseRepair::Engine& engine() {
    static DatabaseRepair::Engine e;
    return e;
}
}  // namespace

void DatabaseRepair::setEngine(Engine e) {
    engine() = std::move(e);
}

QString DatabaseRepair::errorText(const store::Repair::Error& error) {
    // The lines are broken by a lone carriage return each. A salvage ended the repair: the box
    // says so, then what was damaged and what the register now holds.
    if (error.recovered)
        return QStringLiteral("End of repair procedure!") + QChar(13) + error.description;
    return QStringLiteral("Repair unsuccessful!") + QChar(13) + QStringLiteral("Error number: ") +
           QString::number(error.number) + QChar(13) + error.description;
}

void DatabaseRepair::run() {
    const auto answer =
        Dialogs::current().message(QStringLiteral("Repair the Ostrel Database?"),
                                   Dialogs::applicationTitle(), Dialogs::Buttons::YesNo, 1);
    if (answer != Dialogs::Answer::Yes) return;

    const QString path = store::ProgramFolder::databasePath();
    const auto errors = engine() ? engine()(path) : store::Repair::run(path);
    if (errors.empty()) {
        Dialogs::inform(
            store::ServerRegister::isServer(path)
                ? QStringLiteral("End of repair procedure!") + QChar(13) +
                      QStringLiteral("The register is kept on a PostgreSQL server, which looks "
                                     "after its own files: its layout and rules were checked and "
                                     "are sound; nothing was rebuilt.")
                : QStringLiteral("End of repair procedure!"));
        return;
    }
    for (const auto& error : errors) Dialogs::inform(errorText(error));
}

}  // namespace ostrel::shell
