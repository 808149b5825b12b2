#include "store/repair/RegisterBackup.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "store/base/ErrorNumbers.h"
#include "store/engine/sqlite/HandleSafety.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/engine/sqlite/SqliteErrors.h"
#include "store/files/WholeFile.h"
#include "store/layout/RegisterOpener.h"

namespace ostrel::store {

namespace {

// A copy reads the whole file in one go: it waits longer than a form's write would for a moment
// between other handles' writes.
constexpr int BusyTimeoutMs = 15000;

// Claims the partial name of the copy of `target`: a new, empty file, which the copy then fills.
void claim(const QString& partial, const QString& target) {
    QFile file(partial);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    throw EngineError(
        errors::IoError,
        QStringLiteral("Couldn't write the file %1 (%2).").arg(target, file.errorString()));
}

// The copy is the register page for page, so what its check finds is the register's own: damaged
// pages, or rows that another program wrote past the rules. The copy is checked on a handle that
// may write to it, since the engine reads the rules of the tables only on such a handle.
void check(const QString& source, const QString& target) {
    sqlite3* copy = nullptr;
    QString found;
    int rc =
        HandleSafety::open(QFile::encodeName(target).constData(), &copy, SQLITE_OPEN_READWRITE);
    sqlite3_stmt* statement = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &statement, nullptr);
    HandleSafety::startWork();
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW)
        found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    else
        found = QString::fromUtf8(sqlite3_errmsg(copy));
    sqlite3_finalize(statement);
    sqlite3_close_v2(copy);
    if (found == QLatin1String("ok")) return;
    const QString detail =
        found.split(u'\n').front().remove(QStringLiteral("*** in database main ***")).trimmed();
    const bool rules = detail.startsWith(QLatin1String("CHECK constraint failed")) ||
                       detail.startsWith(QLatin1String("NULL value in"));
    throw EngineError(
        errors::DatabaseDamaged,
        (rules ? QStringLiteral("the register %1 holds rows that break its rules, written by "
                                "another program. Choose Menu, Repair Database to set it right, "
                                "then back it up again.")
               : QStringLiteral("the register %1 itself is damaged. Choose Menu, Repair Database "
                                "to repair it, then back it up again."))
                .arg(QDir::toNativeSeparators(source)) +
            QStringLiteral("\nThe check found: %1").arg(detail));
}

// Copies the whole file in one step of SQLite's backup, which reads it inside one read
// transaction: the copy holds whole transactions only. Another handle's write in progress is
// waited for, up to the busy timeout.
void copyPages(SqliteConnection& source, const QString& target) {
    sqlite3* copy = nullptr;
    const auto close = [&copy] { sqlite3_close_v2(copy); };
    if (HandleSafety::open(QFile::encodeName(target).constData(), &copy, SQLITE_OPEN_READWRITE) !=
        SQLITE_OK) {
        close();
        throw EngineError(errors::IoError,
                          QStringLiteral("Couldn't write the file %1.").arg(target));
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source.handle(), "main");
    if (!backup) {
        const EngineError error = SqliteErrors::translate(
            sqlite3_errcode(copy), QString::fromUtf8(sqlite3_errmsg(copy)), target);
        close();
        throw error;
    }
    QElapsedTimer waited;
    waited.start();
    int rc = SQLITE_OK;
    HandleSafety::startWork();
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (waited.elapsed() > BusyTimeoutMs) break;
        QThread::msleep(5);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const EngineError error =
            SqliteErrors::translate(rc, QString::fromUtf8(sqlite3_errstr(rc)), target);
        close();
        throw error;
    }
    close();
}

// A change cut off by a crash (a hot journal beside the file) is undone first, as any opening that
// may write undoes it: a handle that can only read may not, and would call the file read-only.
// Nothing when the file can't be written; the reading handle then says why.
void undoCutOffChange(const QString& path) {
    if (!QFileInfo::exists(path + QStringLiteral("-journal"))) return;
    sqlite3* raw = nullptr;
    if (HandleSafety::open(QFile::encodeName(path).constData(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX) == SQLITE_OK) {
        sqlite3_busy_timeout(raw, BusyTimeoutMs);
        sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(raw);
}

}  // namespace

QString RegisterBackup::partialPath(const QString& target) {
    return WholeFile::partialName(target);
}

void RegisterBackup::write(const QString& source, const QString& target) {
    undoCutOffChange(source);
    // A handle that only inspects the file: the copy never writes to the register it copies (no
    // order keys filled in, no layout brought up to date), whatever the register holds.
    Connection db = RegisterOpener::open(source, Connection::Access::Inspect);
    db.executeScript(QStringLiteral("PRAGMA busy_timeout = %1;").arg(BusyTimeoutMs));
    const QString absolute = QFileInfo(target).absoluteFilePath();
    if (QFileInfo::exists(absolute))
        throw EngineError(errors::DatabaseExists,
                          QStringLiteral("The file %1 already exists.").arg(absolute));
    // The copy is written and checked under a name of its own, and takes the chosen name only
    // once whole: a copy cut off (by a crash, a full disk) never stands under that name.
    const QString partial = partialPath(absolute);
    QFile::remove(partial);
    claim(partial, absolute);
    try {
        copyPages(*db.file(), partial);
        check(source, partial);
        WholeFile::name(partial, absolute);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

}  // namespace ostrel::store
