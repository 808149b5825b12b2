#include "store/Repair.h"

#include <sqlite3.h>

#include <QFile>
#include <memory>

#include "store/Connection.h"
#include "store/EngineError.h"
#include "store/ErrorNumbers.h"
#include "store/LayoutCheck.h"

namespace ostrel::store {

namespace {

// The findings of PRAGMA integrity_check, one entry each; empty when the file is sound.
std::vector<Repair::Error> check(Connection& db) {
    std::vector<Repair::Error> found;
    try {
        auto statement = db.prepare(QStringLiteral("PRAGMA integrity_check"));
        while (statement->step()) {
            const QString row = statement->value(0).toString();
            if (row == QLatin1String("ok")) continue;
            for (const QString& line : row.split(u'\n', Qt::SkipEmptyParts)) {
                if (line.startsWith(QLatin1String("*** in database"))) continue;
                found.push_back(
                    {errors::DatabaseDamaged,
                     QStringLiteral("The database file is damaged: %1").arg(line.trimmed())});
            }
        }
        if (const auto difference = firstLayoutDifference(db.handle(), db.path()))
            found.push_back({errors::LayoutDiffers, *difference});
    } catch (const EngineError& e) {
        // The check itself stopped at damage it could not read past: its findings so far, then
        // the engine's own error.
        found.push_back({e.number(), e.text()});
    }
    return found;
}

// Copies the file page by page while holding a read transaction, so that no writer can change it
// half way; the copy replaces the previous backup only once it is complete.
void backup(Connection& db, const QString& target) {
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(partial.toUtf8().constData(), &copy,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto fail = [&](const EngineError& e) {
        sqlite3_close_v2(copy);
        QFile::remove(partial);
        throw e;
    };
    if (rc != SQLITE_OK)
        fail(EngineError(
            errors::IoError,
            QStringLiteral("Couldn't write the backup %1 before the repair.").arg(target)));
    try {
        db.executeScript(QStringLiteral("BEGIN; SELECT count(*) FROM sqlite_master;"));
    } catch (const EngineError& e) {
        db.rollback();
        fail(e);
    }
    sqlite3_backup* job = sqlite3_backup_init(copy, "main", db.handle(), "main");
    rc = job ? sqlite3_backup_step(job, -1) : sqlite3_errcode(copy);
    if (job) sqlite3_backup_finish(job);
    const EngineError stepError = rc == SQLITE_DONE ? EngineError(0, QString()) : db.error(rc);
    db.rollback();
    if (rc != SQLITE_DONE) fail(stepError);
    if (sqlite3_close_v2(copy) != SQLITE_OK) {
        copy = nullptr;
        fail(EngineError(
            errors::IoError,
            QStringLiteral("Couldn't write the backup %1 before the repair.").arg(target)));
    }
    copy = nullptr;
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        fail(EngineError(
            errors::IoError,
            QStringLiteral("Couldn't write the backup %1 before the repair.").arg(target)));
}

}  // namespace

std::vector<Repair::Error> Repair::run(const QString& databasePath) {
    std::unique_ptr<Connection> db;
    try {
        db = std::make_unique<Connection>(databasePath);
        std::vector<Error> found = check(*db);
        if (!found.empty()) return found;
        backup(*db, backupPath(databasePath));
        // The rebuild takes the engine's own exclusive lock: with another connection reading or
        // writing it waits, then fails as busy, and the file stays as it was.
        db->executeScript(QStringLiteral("VACUUM"));
    } catch (const EngineError& e) {
        return {{e.number(), e.text()}};
    }
    return {};
}

}  // namespace ostrel::store
