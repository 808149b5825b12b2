#include "shell/AboutBox.h"

#include <QDir>

#include "shell/ProgramInfo.h"
#include "store/LayoutVersion.h"
#include "store/ProgramFolder.h"
#include "widgets/Dialogs.h"

namespace ostrel::shell {

QString AboutBox::text() {
    const QString path = store::ProgramFolder::databasePath();
    const auto layout = store::LayoutVersion::of(path);
    return QStringLiteral(
               "Ostrel %1\rMaintenance and calibration of equipment.\r\r"
               "Register: %2\rLayout version: %3\rSQLite: %4\r\r%5\r%6")
        .arg(ProgramInfo::version(), QDir::toNativeSeparators(path),
             layout ? QString::number(*layout) : QStringLiteral("none (the file can't be read)"),
             store::LayoutVersion::engineVersion(), ProgramInfo::copyright(),
             ProgramInfo::licence());
}

void AboutBox::show() {
    widgets::Dialogs::current().message(text(), title(), widgets::Dialogs::Buttons::Ok, 1);
}

}  // namespace ostrel::shell
