#include "store/RegisterBackup.h"

#include <QFile>
#include <QFileInfo>

#include "store/Connection.h"
#include "store/ErrorNumbers.h"

namespace ostrel::store {

namespace {

// A copy reads the whole file in one go: it waits longer than a form's write would for a moment
// between other handles' writes.
constexpr int BusyTimeoutMs = 15000;

// Claims the target name: a new, empty file, which VACUUM INTO accepts; an existing file is
// refused without a gap between the test and the creation.
void claim(const QString& target) {
    QFile file(target);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    if (file.exists())
        throw EngineError(errors::DatabaseExists,
                          QStringLiteral("The file %1 already exists.").arg(target));
    throw EngineError(
        errors::IoError,
        QStringLiteral("Couldn't write the file %1 (%2).").arg(target, file.errorString()));
}

void check(const QString& target) {
    Connection copy(target, Connection::Access::ReadOnly);
    auto statement = copy.prepare(QStringLiteral("PRAGMA integrity_check"));
    const QString result = statement->step() ? statement->value(0).toString() : QString();
    if (result != QLatin1String("ok"))
        throw EngineError(
            errors::DatabaseDamaged,
            QStringLiteral("The copy %1 failed the integrity check (%2).").arg(target, result));
}

}  // namespace

void RegisterBackup::write(const QString& source, const QString& target) {
    Connection db(source, Connection::Access::ReadOnly);
    db.executeScript(QStringLiteral("PRAGMA busy_timeout = %1;").arg(BusyTimeoutMs));
    const QString absolute = QFileInfo(target).absoluteFilePath();
    claim(absolute);
    try {
        db.execute(QStringLiteral("VACUUM INTO ?"), {absolute});
        check(absolute);
    } catch (...) {
        QFile::remove(absolute);
        throw;
    }
}

}  // namespace ostrel::store
