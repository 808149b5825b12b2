#include "store/RegisterBackup.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "store/Connection.h"
#include "store/ErrorNumbers.h"

namespace ostrel::store {

namespace {

// A copy reads the whole file in one go: it waits longer than a form's write would for a moment
// between other handles' writes.
constexpr int BusyTimeoutMs = 15000;

// Claims the target name: a new, empty file, which the copy then fills; an existing file is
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

// Copies the whole file in one step of SQLite's backup, which reads it inside one read
// transaction: the copy holds whole transactions only. Another handle's write in progress is
// waited for, up to the busy timeout.
void copyPages(Connection& source, const QString& target) {
    sqlite3* copy = nullptr;
    const auto close = [&copy] { sqlite3_close_v2(copy); };
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &copy, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        close();
        throw EngineError(errors::IoError,
                          QStringLiteral("Couldn't write the file %1.").arg(target));
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source.handle(), "main");
    if (!backup) {
        const EngineError error = Connection::translate(
            sqlite3_errcode(copy), QString::fromUtf8(sqlite3_errmsg(copy)), target);
        close();
        throw error;
    }
    QElapsedTimer waited;
    waited.start();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (waited.elapsed() > BusyTimeoutMs) break;
        QThread::msleep(5);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const EngineError error =
            Connection::translate(rc, QString::fromUtf8(sqlite3_errstr(rc)), target);
        close();
        throw error;
    }
    close();
}

}  // namespace

void RegisterBackup::write(const QString& source, const QString& target) {
    Connection db(source, Connection::Access::ReadOnly);
    db.executeScript(QStringLiteral("PRAGMA busy_timeout = %1;").arg(BusyTimeoutMs));
    const QString absolute = QFileInfo(target).absoluteFilePath();
    claim(absolute);
    try {
        copyPages(db, absolute);
        check(absolute);
    } catch (...) {
        QFile::remove(absolute);
        throw;
    }
}

}  // namespace ostrel::store
