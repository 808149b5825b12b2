/*
 * Puts the About text together afresh on each call, from the program's details, the register's
 * path and its layout, and shows it in a message box.
 */
#include "shell/AboutBox.h"

#include <QDir>
#include <QFileInfo>

#include "shell/startup/ProgramInfo.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/LayoutVersion.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::shell {

namespace {
// With no layout number to be had, the file's existence tells an unreadable register from one not
// made yet.
QString layoutText(const QString& path) {
    if (const auto layout = store::LayoutVersion::of(path)) return QString::number(*layout);
    return QFileInfo::exists(path) ? QStringLiteral("none (the file can't be read)")
                                   : QStringLiteral("none (there is no file yet)");
}
}  // namespace

QString AboutBox::text() {
    const QString path = store::ProgramFolder::databasePath();
    // One arg call fills all six places, so a %1 within the path isn't taken for a place marker.
    return QStringLiteral(
               "Ostrel %1\rMaintenance and calibration of equipment.\r\r"
               "Register: %2\rLayout version: %3\rSQLite: %4\r\r%5\r%6")
        .arg(ProgramInfo::version(), QDir::toNativeSeparators(path), layoutText(path),
             store::LayoutVersion::engineVersion(), ProgramInfo::copyright(),
             ProgramInfo::licence());
}

void AboutBox::show() {
    widgets::Dialogs::current().message(text(), title(), widgets::Dialogs::Buttons::Ok, 1);
}

}  // namespace ostrel::shell
