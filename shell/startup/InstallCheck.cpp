/*
 * Gathers a plain text report on the installation, one line each for the help file, the report
 * definitions, the register and the main menu. The files are looked up on disk, a server register
 * is really connected to, and the main menu is really opened and closed again, so an application
 * object must exist by then. The report and a single pass flag go back to the caller, and nothing
 * is printed here.
 */
#include "shell/startup/InstallCheck.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/LayoutVersion.h"
#include "store/layout/PostgresLayout.h"
#include "store/layout/RegisterOpener.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::shell {

using store::ProgramFolder;

namespace {
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A register on a server is looked at as the program opens it: connected to, and its layout
// admitted; what stops it is said in the words the program would use.
QString serverState(const QString& name) {
    try {
        store::Connection db =
            store::RegisterOpener::open(name, store::Connection::Access::Inspect);
        // The number is the program's own layout version, not one read back: an opening that
        // succeeds means the server's layout was admitted.
        return QStringLiteral("found on its server, layout version %1")
            .arg(store::PostgresLayout::Version);
    } catch (const store::EngineError& e) {
        if (e.number() == store::errors::FileNotFound) return QStringLiteral("not there yet");
        // simplified turns line breaks into single spaces, so the reason stays on one line of the
        // report. A text of 301 characters is cut to 300 and an ellipsis.
        QString why = e.text().simplified();
        if (why.size() > 300) why = why.left(300) + QStringLiteral("…");
        return QStringLiteral("can't be used: ") + why;
    }
}
}  // namespace

InstallCheck::Outcome InstallCheck::run() {
    Outcome out;
    QStringList lines;

    const QString help = ProgramFolder::file(QStringLiteral("ostrel.HLP"));
    const bool helpFound = QFileInfo(help).isFile();
    lines << QStringLiteral("help file: %1: %2").arg(shown(help), helpFound ? "found" : "missing");

    int reports = 0;
    // The definitions are numbered from 1, so the last one looked for is report kReports itself.
    for (int n = 1; n <= kReports; ++n)
        if (QFileInfo(ProgramFolder::file(QStringLiteral("report%1.rpt").arg(n))).isFile())
            ++reports;
    lines << QStringLiteral("report definitions: %1: %2 of %3 found")
                 .arg(shown(ProgramFolder::dataPath()))
                 .arg(reports)
                 .arg(kReports);

    const QString data = ProgramFolder::databasePath();
    if (store::ServerRegister::isServer(data)) {
        lines << QStringLiteral("register: %1: %2")
                     .arg(store::ServerRegister::shownName(data), serverState(data));
    } else {
        const auto layout = store::LayoutVersion::of(data);
        // Three outcomes: no file leaves this text, a file without a readable layout version is
        // called no register, and otherwise the version is shown.
        QString state = QStringLiteral("not there yet");
        if (QFileInfo(data).isFile())
            state = layout ? QStringLiteral("found, layout version %1").arg(*layout)
                           : QStringLiteral("found, but not a register");
        lines << QStringLiteral("register: %1: %2").arg(shown(data), state);
    }

    auto& registry = widgets::FormRegistry::instance();
    widgets::Form* menu = registry.show(widgets::FormRegistry::mainMenuName());
    // Lets the events waiting after show be handled before the menu's visibility and title are
    // read.
    QCoreApplication::processEvents();
    const bool menuShown = menu && menu->isVisible();
    lines << QStringLiteral("main menu: %1")
                 .arg(menuShown ? QStringLiteral("opened: ") + menu->windowTitle()
                                : QStringLiteral("did not open"));
    // Comes after the title was taken, as the menu pointer isn't to be relied on once the forms
    // are closed.
    registry.closeAll();

    out.report = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // The help file, the full set of reports and the main menu decide the result. The register's
    // state is only reported, so one that is not there yet doesn't change the flag.
    out.passed = helpFound && reports == kReports && menuShown;
    return out;
}

}  // namespace ostrel::shell
