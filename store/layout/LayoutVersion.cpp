#include "store/layout/LayoutVersion.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/engine/sqlite/FileStamp.h"
#include "store/engine/sqlite/HandleSafety.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/layout/LayoutUpgrades.h"
#include "store/layout/PostgresLayout.h"
#include "store/layout/RegisterOpener.h"
#include "store/layout/RowKeys.h"
#include "store/schema/EarlierLayouts.h"
#include "store/schema/LayoutCheck.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

QString quoted(const QString& name) {
    return '"' + name + '"';
}

EngineError differs(const QString& difference) {
    return EngineError(errors::LayoutDiffers, difference);
}

// A plain copy of the file, made while the caller holds the write lock (the journal is deleted
// on commit, so the file alone is the whole database). The copy is complete or absent.
void copyFile(const QString& path, const QString& target) {
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(path, partial) || (QFile::exists(target) && !QFile::remove(target)) ||
        !QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw EngineError(errors::IoError,
                          QStringLiteral("Couldn't write the copy %1 of the database file before "
                                         "bringing its layout up to date.")
                              .arg(target));
    }
}

QString nameIn(const QString& statement) {
    return statement.section('"', 1, 1);
}

// Each table of the earlier version is rebuilt in the current layout with its rows and their
// numbers: the old rowid becomes the table's own key, a field the old table lacked gets its
// default, and every row gets the order keys of its text fields. The tables the earlier version
// did not have are made empty. Triggers, indexes and tables of the earlier layout that the
// current one makes anew (the notes of stale keys: every key is written here) go first; a
// table that goes takes its own indexes and triggers with it.
void rebuild(Connection& db, int version) {
    RowKeys::addFunction(*db.file());
    // Renaming a table leaves the statements that name it as they are (foreign keys are off), so
    // that the tables that refer to a table by its name refer to the table rebuilt under it.
    db.executeScript(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    const QStringList statements = Schema::createStatements();
    const QStringList earlier = EarlierLayouts::statements(version);
    for (const QString& statement : earlier) {
        if (statement.startsWith(QLatin1String("CREATE INDEX")) ||
            statement.startsWith(QLatin1String("CREATE UNIQUE INDEX")))
            db.executeScript("DROP INDEX IF EXISTS " + quoted(nameIn(statement)));
        else if (statement.startsWith(QLatin1String("CREATE TRIGGER")))
            db.executeScript("DROP TRIGGER IF EXISTS " + quoted(nameIn(statement)));
        else if (statement.startsWith(QLatin1String("CREATE TABLE")) &&
                 !Schema::table(nameIn(statement)))
            db.executeScript("DROP TABLE " + quoted(nameIn(statement)));
    }
    const QString suffix = QStringLiteral("_layout") + QString::number(version);
    std::vector<std::pair<const TableDef*, QStringList>> kept;
    for (const TableDef& t : Schema::tables()) {
        const QStringList earlierFields = EarlierLayouts::fields(version, t.name);
        if (earlierFields.isEmpty()) continue;
        QStringList fields;
        for (const FieldDef& f : t.fields)
            if (earlierFields.contains(f.name, Qt::CaseInsensitive)) fields << f.name;
        kept.emplace_back(&t, fields);
        db.executeScript(
            QString("ALTER TABLE %1 RENAME TO %2").arg(quoted(t.name), quoted(t.name + suffix)));
    }
    for (const QString& statement : statements)
        if (statement.startsWith(QLatin1String("CREATE TABLE"))) db.executeScript(statement);
    for (const auto& [t, fields] : kept) {
        QStringList names;
        for (const QString& f : fields) names << quoted(f);
        QStringList values = names;
        const RowKeys keys(*t, fields);
        for (int k = 0; k < keys.columns().size(); ++k) {
            names << quoted(keys.columns()[k]);
            values << QString("%1(%2)").arg(RowKeys::function(), quoted(keys.fields()[k]));
        }
        const QString old = quoted(t->name + suffix);
        db.executeScript(QString("INSERT INTO %1 (%2, %3) SELECT rowid, %4 FROM %5")
                             .arg(quoted(t->name), quoted(Schema::rowKey()), names.join(", "),
                                  values.join(", "), old));
        db.executeScript("DROP TABLE " + old);
    }
    for (const QString& statement : statements)
        if (!statement.startsWith(QLatin1String("CREATE TABLE"))) db.executeScript(statement);
    db.executeScript(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

void bringUpToDate(Connection& db, int version) {
    const QString copy = LayoutVersion::copyPath(db.path(), version);
    bool copied = false;
    // A table renamed to be rebuilt takes no other table's reference to it along (both settings
    // are needed for that), and the references are checked once every table is rebuilt.
    db.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF"));
    try {
        db.transaction([&] {
            // Another handle may have done it between the first look and the write lock.
            if (LayoutVersion::of(db) != version) return;
            copyFile(db.path(), copy);
            copied = true;
            rebuild(db, version);
            LayoutUpgrades::run(db, version);
            if (db.prepare(QStringLiteral("PRAGMA foreign_key_check"))->step())
                throw EngineError(errors::LayoutDiffers,
                                  QStringLiteral("a row names a row of another table that the "
                                                 "file does not hold."));
            db.executeScript(QStringLiteral("PRAGMA user_version = %1").arg(Schema::LayoutVersion));
        });
        db.executeScript(QStringLiteral("PRAGMA foreign_keys = ON"));
    } catch (const EngineError& e) {
        db.executeScript(QStringLiteral("PRAGMA foreign_keys = ON"));
        if (copied) QFile::remove(copy);
        throw EngineError(e.number(),
                          QStringLiteral("The layout of the database file %1 couldn't be brought "
                                         "up to date: %2")
                              .arg(db.path(), e.text()));
    }
}

// Files of the current version that this run found in this system's layout with every order
// key written, by their stamps. An opening that finds a file's stamp where it was need not look
// again: any commit to the file, by this program or another, moves the stamp.
std::vector<FileStamp>& soundFiles() {
    thread_local std::vector<FileStamp> files;
    return files;
}

bool knownSound(const std::optional<FileStamp>& stamp) {
    if (!stamp) return false;
    const auto& files = soundFiles();
    return std::find(files.begin(), files.end(), *stamp) != files.end();
}

void rememberSound(const FileStamp& stamp) {
    constexpr std::size_t Kept = 8;
    auto& files = soundFiles();
    std::erase_if(files, [&](const FileStamp& f) { return f.path == stamp.path; });
    if (files.size() >= Kept) files.erase(files.begin());
    files.push_back(stamp);
}

// Compares a file of the current version with this system's layout (throwing what differs) and
// tells whether rows lack their order keys, in one read of the file; false where the keys are not
// looked for (a handle that never writes) or can't be (the file can't be read for them).
bool lacksKeys(Connection& db, LayoutVersion::Upgrade upgrade) {
    db.executeScript(QStringLiteral("BEGIN"));
    bool lacking = false;
    try {
        db.prepare(QStringLiteral("SELECT 1 FROM sqlite_master"))->step();  // the read lock
        sqlite3* file = db.file()->handle();
        const std::optional<FileStamp> stamp = FileStamp::of(file);
        if (!knownSound(stamp)) {
            if (const auto difference = firstLayoutDifference(file, db.path()))
                throw differs(*difference);
            if (upgrade != LayoutVersion::Upgrade::Never) {
                try {
                    lacking = RowKeys::lacking(db);
                    if (!lacking && stamp) rememberSound(*stamp);
                } catch (const EngineError&) {
                }
            }
        }
    } catch (...) {
        db.rollback();
        throw;
    }
    db.rollback();  // nothing was written: the read ends
    return lacking;
}

}  // namespace

QString LayoutVersion::copyPath(const QString& path, int version) {
    const QFileInfo file(path);
    return file.dir().filePath(QStringLiteral("%1.layout%2.%3")
                                   .arg(file.completeBaseName())
                                   .arg(version)
                                   .arg(file.suffix()));
}

int LayoutVersion::of(Connection& db) {
    auto statement = db.prepare(QStringLiteral("PRAGMA user_version"));
    return statement->step() ? int(statement->int64(0)) : 0;
}

void LayoutVersion::admit(Connection& db, Upgrade upgrade) {
    // The engine reads the whole layout for the first statement: damage it meets is reported
    // here in its own words, before the layout is compared.
    db.prepare(QStringLiteral("SELECT 1 FROM sqlite_master"))->step();
    const int version = of(db);
    if (version == Schema::LayoutVersion) {
        if (!lacksKeys(db, upgrade)) return;
        // Rows another program wrote without their order keys get them now. Where that can't
        // be done (a file that can't be written, is busy or damaged), the file is read as it is
        // and the keys are written by a later opening; damage is met, and named, by the reads.
        try {
            if (upgrade == Upgrade::Here)
                RowKeys::fillLacking(db);
            else
                RegisterOpener::open(db.path());
        } catch (const EngineError&) {
        }
        return;
    }
    // Versions count up from 0: a negative one was never written by any version of the system.
    if (version < 0)
        throw EngineError(errors::NotADatabase,
                          QStringLiteral("The file %1 is not a register of this system's layout: "
                                         "its layout version %2 is not valid.")
                              .arg(db.path())
                              .arg(version));
    const QStringList earlier =
        version < Schema::LayoutVersion ? EarlierLayouts::statements(version) : QStringList();
    if (earlier.isEmpty())
        throw EngineError(errors::LayoutUnknown,
                          QStringLiteral("The database file %1 has layout version %2, which this "
                                         "version of the system does not know; it may come from a "
                                         "later version.")
                              .arg(db.path())
                              .arg(version));
    SqliteConnection& file = *db.file();
    if (version == 0 && LayoutCheck::holdsNoTable(file.handle(), earlier))
        throw EngineError(
            errors::NotADatabase,
            QStringLiteral("The file %1 is not a database of this system.").arg(db.path()));
    if (const auto difference = LayoutCheck::firstDifference(file.handle(), db.path(), earlier))
        throw differs(*difference);
    if (upgrade == Upgrade::Never) return;
    if (upgrade == Upgrade::Here) {
        bringUpToDate(db, version);
    } else {
        // A read-only handle lets a writable one bring the file up to date, then reads it.
        RegisterOpener::open(db.path());
    }
    if (const auto difference = firstLayoutDifference(file.handle(), db.path()))
        throw differs(*difference);
}

std::optional<int> LayoutVersion::of(const QString& path) {
    if (ServerRegister::isServer(path)) {
        try {
            RegisterOpener::open(path, Connection::Access::Inspect);
            return PostgresLayout::Version;
        } catch (const EngineError&) {
            return std::nullopt;
        }
    }
    sqlite3* db = nullptr;
    std::optional<int> version;
    if (HandleSafety::open(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            version = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return version;
}

QString LayoutVersion::engineVersion() {
    return QString::fromLatin1(sqlite3_libversion());
}

}  // namespace ostrel::store
