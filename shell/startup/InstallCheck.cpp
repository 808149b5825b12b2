#include "shell/startup/InstallCheck.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "store/files/ProgramFolder.h"
#include "store/layout/LayoutVersion.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::shell {

using store::ProgramFolder;

namespace {
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}
}  // namespace

InstallCheck::Outcome InstallCheck::run() {
    Outcome out;
    QStringList lines;

    const QString help = ProgramFolder::file(QStringLiteral("ostrel.HLP"));
    const bool helpFound = QFileInfo(help).isFile();
    lines << QStringLiteral("help file: %1: %2").arg(shown(help), helpFound ? "found" : "missing");

    int reports = 0;
    for (int n = 1; n <= kReports; ++n)
        if (QFileInfo(ProgramFolder::file(QStringLiteral("report%1.rpt").arg(n))).isFile())
            ++reports;
    lines << QStringLiteral("report definitions: %1: %2 of %3 found")
                 .arg(shown(ProgramFolder::dataPath()))
                 .arg(reports)
                 .arg(kReports);

    const QString data = ProgramFolder::databasePath();
    const auto layout = store::LayoutVersion::of(data);
    QString state = QStringLiteral("not there yet");
    if (QFileInfo(data).isFile())
        state = layout ? QStringLiteral("found, layout version %1").arg(*layout)
                       : QStringLiteral("found, but not a register");
    lines << QStringLiteral("register: %1: %2").arg(shown(data), state);

    auto& registry = widgets::FormRegistry::instance();
    widgets::Form* menu = registry.show(widgets::FormRegistry::mainMenuName());
    QCoreApplication::processEvents();
    const bool menuShown = menu && menu->isVisible();
    lines << QStringLiteral("main menu: %1")
                 .arg(menuShown ? QStringLiteral("opened: ") + menu->windowTitle()
                                : QStringLiteral("did not open"));
    registry.closeAll();

    out.report = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    out.passed = helpFound && reports == kReports && menuShown;
    return out;
}

}  // namespace ostrel::shell
