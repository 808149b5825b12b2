#include "store/repair/Repair.h"

#include <sqlite3.h>

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/engine/sqlite/HandleSafety.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/engine/sqlite/SqliteErrors.h"
#include "store/layout/RegisterOpener.h"
#include "store/layout/RowKeys.h"
#include "store/repair/AttachmentFindings.h"
#include "store/repair/Salvage.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

// The progress of the repair running on this thread.
thread_local const Repair::Progress* progressNow = nullptr;

void stepDone(int done, int total) {
    if (progressNow && progressNow->step) progressNow->step(done, total);
}

// A handle that may write on the file, so that the engine rolls back a transaction cut off by a
// crash (a hot journal) as any opening does, and reads the rules of its tables: the engine leaves
// them out of the layout of a handle that can't write, and its integrity check then passes rows
// that break them. It never folds a write-ahead log into the file. Nothing when the file can't be
// opened so; the handle that inspects it then reports why.
using RawHandle = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;

RawHandle settledHandle(const QString& path) {
    sqlite3* raw = nullptr;
    const int rc = HandleSafety::open(QFile::encodeName(path).constData(), &raw,
                                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    RawHandle handle(raw, &sqlite3_close_v2);
    if (rc != SQLITE_OK) return RawHandle(nullptr, &sqlite3_close_v2);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const bool hot = QFileInfo::exists(path + QStringLiteral("-journal"));
    const int read =
        sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (sqlite3_db_readonly(raw, "main") == 1 || (read & 0xff) == SQLITE_READONLY)
        throw EngineError(
            errors::ReadOnly,
            hot ? QStringLiteral("The database file %1 holds a change that was cut off (by a "
                                 "crash or a power cut), and it can't be undone because you may "
                                 "not write to the file or its folder. Make them writable, then "
                                 "repair again; the file was left as it was.")
                      .arg(path)
                : QStringLiteral("The database file %1 can't be repaired because you may not "
                                 "write to it or its folder. Make them writable, then repair "
                                 "again; the file was left as it was.")
                      .arg(path));
    if ((read & 0xff) == SQLITE_BUSY || (read & 0xff) == SQLITE_LOCKED)
        throw SqliteErrors::translate(read, QString::fromUtf8(sqlite3_errmsg(raw)), path);
    return handle;
}

// What PRAGMA integrity_check found, one entry each; empty when the file is sound. Rows that
// break the rules are findings too, told apart from damage of the pages.
struct Findings {
    std::vector<Repair::Error> errors;
    bool pagesDamaged = false;
};

bool isRuleFinding(const QString& line) {
    return line.startsWith(QLatin1String("CHECK constraint failed in ")) ||
           line.startsWith(QLatin1String("NULL value in "));
}

Findings check(sqlite3* db, const QString& path) {
    Findings found;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    HandleSafety::startWork();
    while (statement && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const QString row =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        if (row == QLatin1String("ok")) continue;
        for (const QString& line : row.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("*** in database"))) continue;
            const bool rule = isRuleFinding(line);
            found.pagesDamaged = found.pagesDamaged || !rule;
            found.errors.push_back(
                {errors::DatabaseDamaged,
                 (rule ? QStringLiteral("The database file holds rows that break its rules: %1")
                       : QStringLiteral("The database file is damaged: %1"))
                     .arg(line.trimmed())});
        }
    }
    if (rc != SQLITE_DONE) {
        // The check itself stopped at damage it could not read past: its findings so far, then
        // the engine's own error.
        const EngineError e =
            SqliteErrors::translate(rc, QString::fromUtf8(sqlite3_errmsg(db)), path);
        found.errors.push_back({e.number(), e.text()});
        found.pagesDamaged = true;
    }
    sqlite3_finalize(statement);
    return found;
}

QString backupFailed(const QString& target) {
    return QStringLiteral("Couldn't write the backup %1 before the repair.").arg(target);
}

// Copies the file page by page while holding a read transaction, so that no writer can change it
// half way, to the name `partial`; the copy replaces the previous backup only once the repair has
// succeeded (keepBackup), and is removed when it fails.
void writeBackup(Connection& db, const QString& partial, const QString& target) {
    QFile::remove(partial);
    sqlite3* copy = nullptr;
    int rc = HandleSafety::open(partial.toUtf8().constData(), &copy,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const auto fail = [&](const EngineError& e) {
        sqlite3_close_v2(copy);
        QFile::remove(partial);
        throw e;
    };
    if (rc != SQLITE_OK) fail(EngineError(errors::IoError, backupFailed(target)));
    try {
        db.executeScript(QStringLiteral("BEGIN; SELECT count(*) FROM sqlite_master;"));
    } catch (const EngineError& e) {
        db.rollback();
        fail(e);
    }
    SqliteConnection& file = *db.file();
    sqlite3_backup* job = sqlite3_backup_init(copy, "main", file.handle(), "main");
    HandleSafety::startWork();
    rc = job ? sqlite3_backup_step(job, -1) : sqlite3_errcode(copy);
    if (job) sqlite3_backup_finish(job);
    // Writing faults are the copy's (a full disk, a read-only folder): their text names the backup,
    // not the register.
    const int kind = rc & 0xff;
    const bool writing =
        kind == SQLITE_FULL || kind == SQLITE_READONLY || kind == SQLITE_CANTOPEN ||
        (kind == SQLITE_IOERR && rc != SQLITE_IOERR_READ && rc != SQLITE_IOERR_SHORT_READ);
    const EngineError stepError =
        rc == SQLITE_DONE     ? EngineError(0, QString())
        : kind == SQLITE_FULL ? SqliteErrors::translate(rc, QString(), target)
        : writing             ? EngineError(errors::IoError,
                                            QStringLiteral("Couldn't write the backup %1 before the "
                                                                       "repair (%2).")
                                                .arg(target, QString::fromUtf8(sqlite3_errmsg(copy))))
                              : file.error(rc);
    db.rollback();
    if (rc != SQLITE_DONE) fail(stepError);
    if (sqlite3_close_v2(copy) != SQLITE_OK) {
        copy = nullptr;
        fail(EngineError(errors::IoError, backupFailed(target)));
    }
}

// The backup of the repair just made takes the place of the previous one in one step.
void keepBackup(const QString& partial, const QString& target) {
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) !=
        0) {
        QFile::remove(partial);
        throw EngineError(errors::IoError, backupFailed(target));
    }
}

// Another name for the file's bytes: a second link where the file system has them, else a copy.
bool keepAs(const QString& from, const QString& to) {
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return QFile::copy(from, to);
}

QString salvageText(const QString& path, const QString& kept,
                    const std::vector<Salvage::TableCount>& counts, bool pagesDamaged) {
    QStringList tables;
    for (const Salvage::TableCount& c : counts) {
        QString line = QStringLiteral("%1 %2").arg(c.table).arg(c.recovered);
        QStringList lost;
        if (c.unreadable > 0) lost << QStringLiteral("%1 could not be read").arg(c.unreadable);
        if (c.refused > 0) lost << QStringLiteral("%1 broke the rules").arg(c.refused);
        if (!lost.isEmpty()) line += QStringLiteral(" (%1)").arg(lost.join(", "));
        tables << line;
    }
    if (!pagesDamaged)
        return QStringLiteral(
                   "The database file %1 held rows that break its rules. The rows the rules allow "
                   "were copied into a new file of that name; the file as it was is kept as %2. "
                   "Rows recovered: %3.")
            .arg(path, QFileInfo(kept).fileName(), tables.join(", "));
    return QStringLiteral(
               "The database file %1 was damaged. The rows that could still be read were copied "
               "into a new file of that name; the damaged file is kept as %2. Rows recovered: %3. "
               "The file holds no checksums: a row read from a damaged page may hold changed "
               "values, so look over what was recovered.")
        .arg(path, QFileInfo(kept).fileName(), tables.join(", "));
}

// Builds a new file from the readable rows and gives it the register's name; the damaged file
// (and its write-ahead log) stays beside it under a new name, byte for byte. Where nothing could
// be read, nothing is changed.
using SalvageCopy = std::function<std::vector<Salvage::TableCount>(const QString& partial)>;

std::vector<Repair::Error> salvage(const SalvageCopy& copy, const QString& path,
                                   const Repair::Error& finding, bool pagesDamaged = true) {
    const QString partial = path + QStringLiteral(".salvage");
    QFile::remove(partial);
    std::vector<Salvage::TableCount> counts;
    try {
        counts = copy(partial);
    } catch (const EngineError& e) {
        QFile::remove(partial);
        if (e.number() != errors::DatabaseDamaged) return {finding, {e.number(), e.text()}};
    }
    const bool anything = std::any_of(counts.begin(), counts.end(),
                                      [](const Salvage::TableCount& c) { return c.readable; });
    if (!anything) {
        QFile::remove(partial);
        return {{finding.number,
                 QStringLiteral("The database file %1 is damaged (%2) and nothing could be "
                                "recovered from it; it was left as it was.")
                     .arg(path, finding.description)}};
    }
    const QString kept = Repair::keptPath(path);
    const QString wal = path + QStringLiteral("-wal");
    const bool withLog = QFileInfo::exists(wal);
    const auto undo = [&] {
        QFile::remove(kept);
        QFile::remove(kept + QStringLiteral("-wal"));
        QFile::remove(partial);
    };
    if (!keepAs(path, kept) || (withLog && !keepAs(wal, kept + QStringLiteral("-wal")))) {
        undo();
        return {
            finding,
            {errors::IoError,
             QStringLiteral("Couldn't keep the damaged file as %1; the file was left as it was.")
                 .arg(kept)}};
    }
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) !=
        0) {
        undo();
        return {finding,
                {errors::IoError,
                 QStringLiteral("Couldn't put the new file in place of %1; the file was "
                                "left as it was.")
                     .arg(path)}};
    }
    // The log and its index belonged to the damaged file, which keeps its own copy of the log.
    if (withLog) QFile::remove(wal);
    QFile::remove(path + QStringLiteral("-shm"));
    const int steps = int(Schema::tables().size()) + 2;
    stepDone(steps, steps);
    return {{finding.number, salvageText(path, kept, counts, pagesDamaged), true}};
}

std::vector<Repair::Error> salvage(Connection& damaged, const QString& path,
                                   const Repair::Error& finding, bool pagesDamaged = true) {
    // One step for the check, one per table, one for putting the new file in place.
    const int total = int(Schema::tables().size()) + 2;
    int done = 1;
    stepDone(done, total);
    const auto copied = [&](const QString& partial) {
        return Salvage::copy(damaged, partial, [&] { stepDone(++done, total); });
    };
    return salvage(copied, path, finding, pagesDamaged);
}

quint32 bigEndian(const QByteArray& bytes, int at, int length) {
    quint32 value = 0;
    for (int i = 0; i < length; ++i) value = (value << 8) | uchar(bytes[at + i]);
    return value;
}

// A copy of a damaged file that the engine can open, where the damage is to its header or its
// length: a file cut short is made up to the length its header gives with empty pages (which read
// as damaged), and a changed page size is tried against the sizes a file can have. Nothing when
// neither helps.
std::unique_ptr<Connection> openableCopy(const QString& path, const QString& copyPath) {
    QFile::remove(copyPath);
    if (!QFile::copy(path, copyPath)) return nullptr;
    QFile copy(copyPath);
    if (!copy.open(QIODevice::ReadWrite)) return nullptr;
    const QByteArray header = copy.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return nullptr;
    const qint64 length = copy.size();
    const qint64 stated = bigEndian(header, 16, 2) == 1 ? 65536 : bigEndian(header, 16, 2);
    const qint64 pages = bigEndian(header, 28, 4);
    std::vector<qint64> sizes{stated, 4096, 1024, 2048, 8192, 16384, 32768, 65536, 512};
    for (const qint64 size : sizes) {
        if (size < 512 || size > 65536 || (size & (size - 1)) != 0) continue;
        const char field[2] = {char(size == 65536 ? 0 : size >> 8), char(size == 65536 ? 1 : 0)};
        copy.seek(16);
        copy.write(field, 2);
        copy.resize(std::max(length, size == stated ? pages * size : length));
        copy.flush();
        try {
            auto opened = std::make_unique<Connection>(
                RegisterOpener::open(copyPath, Connection::Access::Inspect));
            opened->execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            return opened;
        } catch (const EngineError&) {
            copy.resize(length);
        }
    }
    return nullptr;
}

// A file the engine refused to open as damaged: salvaged from a copy it can open, if there is one.
std::vector<Repair::Error> salvageUnopened(const QString& path, const Repair::Error& finding) {
    const QString copyPath = path + QStringLiteral(".salvage-source");
    std::vector<Repair::Error> result;
    if (auto source = openableCopy(path, copyPath)) {
        result = salvage(*source, path, finding);
    } else {
        // The engine can't read the file's own layout: its rows are read from its pages by this
        // system's layout.
        QFile::remove(copyPath);
        result = salvage([&](const QString& partial) { return Salvage::fromPages(path, partial); },
                         path, finding);
    }
    QFile::remove(copyPath);
    return result;
}

// The findings of a salvage, then the attachments of the file now in place whose bytes the
// damage took (nothing more when it does not open).
std::vector<Repair::Error> withDamagedAttachments(const QString& path,
                                                  std::vector<Repair::Error> findings) {
    try {
        Connection db = RegisterOpener::open(path, Connection::Access::Inspect);
        for (Repair::Error& e : AttachmentFindings::of(db)) findings.push_back(std::move(e));
    } catch (const EngineError&) {
    }
    return findings;
}

}  // namespace

std::vector<Repair::Error> Repair::run(const QString& databasePath, const Progress& progress) {
    const HandleSafety::StopScope stopping(progress.stop);
    const Progress* outer = progressNow;
    progressNow = &progress;
    std::vector<Error> result = runHere(databasePath);
    progressNow = outer;
    // A stop ends the repair wherever it was: what was begun is undone, and one message says so.
    if (!result.empty() && HandleSafety::stopRequested())
        return {{errors::Unknown,
                 QStringLiteral("The repair of the database file %1 was stopped; the file was "
                                "left as it was.")
                     .arg(databasePath)}};
    return result;
}

std::vector<Repair::Error> Repair::run(const QString& databasePath) {
    return run(databasePath, Progress{});
}

std::vector<Repair::Error> Repair::runHere(const QString& databasePath) {
    if (ServerRegister::isServer(databasePath)) {
        // The server keeps its own files sound: what is left to check is that the register's
        // layout and rules are this system's, which a handle checks when it opens.
        try {
            Connection db = RegisterOpener::open(databasePath, Connection::Access::Inspect);
            return AttachmentFindings::of(db);
        } catch (const EngineError& e) {
            return {{e.number(), e.text()}};
        }
    }
    try {
        {
            // A transaction cut off by a crash is rolled back first, as any opening does; then
            // the checks read the file as it lies, write-ahead log and all, and write nothing.
            const RawHandle settled = QFileInfo(databasePath).isFile()
                                          ? settledHandle(databasePath)
                                          : RawHandle(nullptr, &sqlite3_close_v2);
            std::unique_ptr<Connection> inspect;
            try {
                inspect = std::make_unique<Connection>(
                    RegisterOpener::open(databasePath, Connection::Access::Inspect));
            } catch (const EngineError& e) {
                if (e.number() != errors::DatabaseDamaged) throw;
                return withDamagedAttachments(
                    databasePath, salvageUnopened(databasePath, {e.number(), e.text()}));
            }
            const Findings found =
                check(settled ? settled.get() : inspect->file()->handle(), databasePath);
            // A layout that differs from this system's was refused as the file was opened: the
            // finding is reported and the file left as it is. Damage of the pages, and rows that
            // break the rules, are salvaged.
            if (!found.errors.empty()) {
                auto salvaged =
                    salvage(*inspect, databasePath, found.errors.front(), found.pagesDamaged);
                inspect.reset();
                return withDamagedAttachments(databasePath, std::move(salvaged));
            }
        }
        const QString target = backupPath(databasePath);
        const QString partial = target + QStringLiteral(".part");
        try {
            Connection db = RegisterOpener::open(databasePath);
            stepDone(1, 4);
            writeBackup(db, partial, target);
            stepDone(2, 4);
            // The rebuild takes the engine's own exclusive lock: with another connection reading
            // or writing it waits, then fails as busy, and the file stays as it was.
            db.executeScript(QStringLiteral("VACUUM"));
            stepDone(3, 4);
            // Order keys that another program left behind its change of a field are made anew.
            RowKeys::renewStale(db);
        } catch (const EngineError&) {
            QFile::remove(partial);
            throw;
        }
        keepBackup(partial, target);
        stepDone(4, 4);
        Connection db = RegisterOpener::open(databasePath, Connection::Access::Inspect);
        return AttachmentFindings::of(db);
    } catch (const EngineError& e) {
        return {{e.number(), e.text()}};
    }
}

QString Repair::keptPath(const QString& databasePath) {
    const QString base = databasePath + QStringLiteral(".damaged");
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo::exists(candidate + "-wal"); ++n)
        candidate = base + QString::number(n);
    return candidate;
}

}  // namespace ostrel::store
