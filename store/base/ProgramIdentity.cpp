/*
 * Asks the operating system for the effective user, the host name and the program's path at each
 * call, and keeps nothing between calls.
 */
#include "store/base/ProgramIdentity.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

namespace ostrel::store {

QString ProgramIdentity::who() {
    QString account;
    if (const passwd* entry = ::getpwuid(::geteuid()))
        account = QString::fromLocal8Bit(entry->pw_name);
    // An account id without an entry leaves the name empty; USER is then taken, or "unknown" where
    // USER is not set.
    if (account.isEmpty()) account = qEnvironmentVariable("USER", QStringLiteral("unknown"));
    return account + '@' + QSysInfo::machineHostName();
}

QString ProgramIdentity::through() {
    const QString program = QCoreApplication::instance()
                                ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                : QStringLiteral("ostrel");
    return QStringLiteral("Ostrel %1 (%2)").arg(QStringLiteral(OSTREL_VERSION), program);
}

}  // namespace ostrel::store
