#include "store/layout/DatabaseFile.h"

#include <sqlite3.h>

#include <QFile>

#include "store/base/ErrorNumbers.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/engine/sqlite/HandleSafety.h"
#include "store/engine/sqlite/SqliteErrors.h"
#include "store/layout/DemoRegister.h"
#include "store/layout/PostgresLayout.h"
#include "store/layout/RegisterOpener.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

// The one place that opens a file without the checks of RegisterOpener: it is new and still empty.
void writeLayout(const QString& path) {
    sqlite3* db = nullptr;
    int rc = HandleSafety::open(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE);
    QString script =
        QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; BEGIN;\n");
    for (const QString& statement : Schema::createStatements()) script += statement + ";\n";
    script += QStringLiteral("PRAGMA user_version = %1;\nCOMMIT;").arg(Schema::LayoutVersion);
    if (rc == SQLITE_OK) {
        // As on every handle: a double-quoted name that matches nothing is an error.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        rc = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) throw SqliteErrors::translate(rc, message, path);
}

}  // namespace

void DatabaseFile::create(const QString& path) {
    if (ServerRegister::isServer(path)) {
        PostgresLayout::create(path);
        return;
    }
    // An empty file is an empty SQLite database; making it with NewOnly refuses an existing file
    // without a gap between the test and the creation.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (file.exists())
            throw EngineError(errors::DatabaseExists,
                              QStringLiteral("The database file %1 already exists.").arg(path));
        throw EngineError(errors::IoError,
                          QStringLiteral("Couldn't write the database file %1 (%2).")
                              .arg(path, file.errorString()));
    }
    file.close();
    try {
        writeLayout(path);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

void DatabaseFile::fillDemo(const QString& path, const QDate& today) {
    Connection db = RegisterOpener::open(path);
    db.transaction([&] { DemoRegister::fill(db, today); });
}

}  // namespace ostrel::store
