#include "store/Repair.h"

#include <sqlite3.h>

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "store/Connection.h"
#include "store/EngineError.h"
#include "store/ErrorNumbers.h"
#include "store/RowKeys.h"
#include "store/Salvage.h"
#include "store/ServerRegister.h"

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
    // Writing faults are the copy's (a full disk, a read-only folder): their text names the backup,
    // not the register.
    const int kind = rc & 0xff;
    const bool writing =
        kind == SQLITE_FULL || kind == SQLITE_READONLY || kind == SQLITE_CANTOPEN ||
        (kind == SQLITE_IOERR && rc != SQLITE_IOERR_READ && rc != SQLITE_IOERR_SHORT_READ);
    const EngineError stepError =
        rc == SQLITE_DONE     ? EngineError(0, QString())
        : kind == SQLITE_FULL ? Connection::translate(rc, QString(), target)
        : writing             ? EngineError(errors::IoError,
                                            QStringLiteral("Couldn't write the backup %1 before the "
                                                                       "repair (%2).")
                                                .arg(target, QString::fromUtf8(sqlite3_errmsg(copy))))
                              : db.error(rc);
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

// Another name for the file's bytes: a second link where the file system has them, else a copy.
bool keepAs(const QString& from, const QString& to) {
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return QFile::copy(from, to);
}

QString salvageText(const QString& path, const QString& kept,
                    const std::vector<Salvage::TableCount>& counts) {
    QStringList tables;
    for (const Salvage::TableCount& c : counts) {
        QString line = QStringLiteral("%1 %2").arg(c.table).arg(c.recovered);
        QStringList lost;
        if (c.unreadable > 0) lost << QStringLiteral("%1 could not be read").arg(c.unreadable);
        if (c.refused > 0) lost << QStringLiteral("%1 broke the rules").arg(c.refused);
        if (!lost.isEmpty()) line += QStringLiteral(" (%1)").arg(lost.join(", "));
        tables << line;
    }
    return QStringLiteral(
               "The database file %1 was damaged. The rows that could still be read were copied "
               "into a new file of that name; the damaged file is kept as %2. Rows recovered: %3.")
        .arg(path, QFileInfo(kept).fileName(), tables.join(", "));
}

// Builds a new file from the readable rows and gives it the register's name; the damaged file
// (and its write-ahead log) stays beside it under a new name, byte for byte. Where nothing could
// be read, nothing is changed.
std::vector<Repair::Error> salvage(Connection& damaged, const QString& path,
                                   const Repair::Error& finding) {
    const QString partial = path + QStringLiteral(".salvage");
    QFile::remove(partial);
    std::vector<Salvage::TableCount> counts;
    try {
        counts = Salvage::copy(damaged, partial);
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
    return {{finding.number, salvageText(path, kept, counts)}};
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
            auto opened = std::make_unique<Connection>(copyPath, Connection::Access::Inspect);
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
    std::vector<Repair::Error> result{finding};
    if (auto source = openableCopy(path, copyPath)) result = salvage(*source, path, finding);
    QFile::remove(copyPath);
    return result;
}

}  // namespace

std::vector<Repair::Error> Repair::run(const QString& databasePath) {
    if (ServerRegister::isServer(databasePath)) {
        // The server keeps its own files sound: what is left to check is that the register's
        // layout and rules are this system's, which a handle checks when it opens.
        try {
            Connection check(databasePath, Connection::Access::Inspect);
        } catch (const EngineError& e) {
            return {{e.number(), e.text()}};
        }
        return {};
    }
    try {
        {
            // The checks read the file as it lies, write-ahead log and all, and write nothing.
            std::unique_ptr<Connection> inspect;
            try {
                inspect = std::make_unique<Connection>(databasePath, Connection::Access::Inspect);
            } catch (const EngineError& e) {
                if (e.number() != errors::DatabaseDamaged) throw;
                return salvageUnopened(databasePath, {e.number(), e.text()});
            }
            const std::vector<Error> damage = check(*inspect);
            // A layout that differs from this system's was refused as the file was opened: the
            // finding is reported and the file left as it is. Only damage of the pages is
            // salvaged.
            if (!damage.empty()) return salvage(*inspect, databasePath, damage.front());
        }
        Connection db(databasePath);
        backup(db, backupPath(databasePath));
        // The rebuild takes the engine's own exclusive lock: with another connection reading or
        // writing it waits, then fails as busy, and the file stays as it was.
        db.executeScript(QStringLiteral("VACUUM"));
        // Order keys that another program left behind its change of a field are made anew.
        RowKeys::renewStale(db);
    } catch (const EngineError& e) {
        return {{e.number(), e.text()}};
    }
    return {};
}

QString Repair::keptPath(const QString& databasePath) {
    const QString base = databasePath + QStringLiteral(".damaged");
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo::exists(candidate + "-wal"); ++n)
        candidate = base + QString::number(n);
    return candidate;
}

}  // namespace ostrel::store
