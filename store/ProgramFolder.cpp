/*
 * Builds file paths in the executable's folder, or in a folder set earlier for the whole process.
 */
#include "store/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace ostrel::store {

namespace {
// The static is built on first use, so start-up order doesn't matter.
QString& overridden() {
    static QString folder;
    return folder;
}
}  // namespace

QString ProgramFolder::path() {
    if (!overridden().isEmpty()) return overridden();
    return QCoreApplication::applicationDirPath();
}

void ProgramFolder::setPath(const QString& folder) {
    overridden() = folder;
}

QString ProgramFolder::file(const QString& name) {
    return path() + QDir::separator() + name;
}

}  // namespace ostrel::store
