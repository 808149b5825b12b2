#include "tests/support/registers/TestFolder.h"

#include <sqlite3.h>
#include <QFile>

#include "store/base/Clock.h"
#include "store/base/EngineError.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/files/NetworkFile.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/layout/RowKeys.h"
#include "tests/support/registers/TestServer.h"

namespace ostrel::test {

TestFolder::TestFolder(Contents contents) {
    store::ProgramFolder::setPath(dir_.path());
    // Wherever the machine keeps its temporary files, the test folder counts as a local disk;
    // a test of the network warning sets its own answer.
    store::NetworkFile::setDetector([](const QString&) { return QString(); });
    if (contents == Contents::NoDatabase) return;
    if (TestServer::inUse()) store::ProgramFolder::setRegister(TestServer::newDatabase());
    store::DatabaseFile::create(databasePath());
    if (contents == Contents::Demo)
        store::DatabaseFile::fillDemo(databasePath(), store::Clock::today());
}

TestFolder::~TestFolder() {
    db_.reset();
    if (TestServer::inUse()) {
        try {
            TestServer::dropDatabase(databasePath());
        } catch (const std::exception&) {
            // Left for the cluster's end; the name is this process's own.
        }
        store::ProgramFolder::setRegister(QString());
    }
    store::NetworkFile::setDetector(nullptr);
    store::ProgramFolder::setPath(QString());
}

QString TestFolder::path() const {
    return dir_.path();
}

QString TestFolder::databasePath() const {
    return store::ProgramFolder::databasePath();
}

store::Connection& TestFolder::db() {
    if (!db_)
        db_ = std::make_unique<store::Connection>(store::RegisterOpener::open(databasePath()));
    return *db_;
}

bool TestFolder::removeRegister() {
    db_.reset();
    if (!TestServer::inUse()) return QFile::remove(databasePath());
    try {
        TestServer::dropDatabase(databasePath());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TestFolder::refuseUpdates(const QString& table) {
    if (!db().onServer()) {
        db().executeScript(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON \"%1\" "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(table));
        return;
    }
    db().executeScript(
        QStringLiteral("CREATE OR REPLACE FUNCTION refuse_update() RETURNS trigger LANGUAGE "
                       "plpgsql AS $$BEGIN RAISE EXCEPTION 'refused'; END$$; CREATE TRIGGER "
                       "refuse_%1 BEFORE UPDATE ON \"%1\" FOR EACH ROW EXECUTE FUNCTION "
                       "refuse_update()")
            .arg(table));
}

void TestFolder::exec(const QString& sql, const QVariantList& values) {
    db().execute(sql, values);
    // Rows written here get their order keys as the layer's writes give them (outside a
    // transaction the test holds open, and while the test has left the tables as they are).
    try {
        const store::SqliteConnection* file = db().file();
        if (file && sqlite3_get_autocommit(file->handle()) && store::RowKeys::lacking(db()))
            store::RowKeys::fillLacking(db());
    } catch (const store::EngineError&) {
    }
}

QVariant TestFolder::scalar(const QString& sql, const QVariantList& values) {
    auto st = db().prepare(sql);
    st->bindAll(values);
    QVariant v = st->step() ? st->value(0) : QVariant();
    st->reset();
    return v;
}

int TestFolder::count(const QString& table) {
    return scalar(QStringLiteral("select count(*) from \"%1\"").arg(table)).toInt();
}

}  // namespace ostrel::test
