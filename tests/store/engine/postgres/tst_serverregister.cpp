// A register on a PostgreSQL server: how its name is read, what is kept out of it, and what a
// handle on it admits and survives. The cases that need a server run when the tests are given
// one (OSTREL_TEST_SERVER); the others always.
#include <QTemporaryDir>
#include <QtTest>

#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "tests/support/registers/EngineErrors.h"
#include "tests/support/registers/TestFolder.h"

using ostrel::store::Connection;
using ostrel::store::EngineError;
using ostrel::store::RegisterOpener;
using ostrel::store::ServerRegister;
using ostrel::test::errorOf;
namespace errors = ostrel::store::errors;

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath("ostrel.conn");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(text);
    return path;
}

QString textOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const EngineError& e) {
        return e.text();
    }
    return {};
}

}  // namespace

class ServerRegisterTest : public QObject {
    Q_OBJECT
private slots:
    void namesOfAServer_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("server");
        QTest::newRow("uri") << "postgresql://db.example/ostrel" << true;
        QTest::newRow("short uri") << "postgres:///ostrel?host=/run/postgresql" << true;
        QTest::newRow("connection file") << "/srv/ostrel/ostrel.conn" << true;
        QTest::newRow("register file") << "/srv/ostrel/ostrel.mdb" << false;
        QTest::newRow("file named like a scheme") << "postgresql.mdb" << false;
    }
    void namesOfAServer() {
        QFETCH(QString, name);
        QFETCH(bool, server);
        QCOMPARE(ServerRegister::isServer(name), server);
    }

    void connectionFileIsReadAndKeptFreeOfPasswords() {
        QTemporaryDir dir;
        const QString path = writeFile(dir,
                                       "# the calibration room's server\n\n  host=db.example "
                                       "dbname=ostrel user=cal  \n");
        QCOMPARE(ServerRegister::connectionString(path),
                 QByteArray("host=db.example dbname=ostrel user=cal"));

        const QString secret = writeFile(dir, "host=db.example dbname=ostrel password=hunter2\n");
        QCOMPARE(errorOf([&] { ServerRegister::connectionString(secret); }), errors::NotSupported);
        QVERIFY(!textOf([&] { ServerRegister::connectionString(secret); }).contains("hunter2"));
        QCOMPARE(errorOf([&] {
                     ServerRegister::connectionString("postgresql://cal:hunter2@db.example/o");
                 }),
                 errors::NotSupported);

        const QString empty = writeFile(dir, "# nothing yet\n");
        QCOMPARE(errorOf([&] { ServerRegister::connectionString(empty); }), errors::SyntaxError);
        QCOMPARE(errorOf([&] { ServerRegister::connectionString(dir.filePath("none.conn")); }),
                 errors::FileNotFound);
        QCOMPARE(
            errorOf([&] { ServerRegister::connectionString(writeFile(dir, "host=x nosuch=1")); }),
            errors::SyntaxError);
    }

    void unreachableServerIsSaid() {
        QTemporaryDir dir;
        const QString name =
            "postgresql:///ostrel?host=" + dir.path() + "&port=1&connect_timeout=2";
        QCOMPARE(errorOf([&] { Connection db = RegisterOpener::open(name); }), errors::IoError);
        QVERIFY(textOf([&] {
                    Connection db = RegisterOpener::open(name);
                }).startsWith("The server of the register"));
    }

    // A database with another layout is refused, naming the first difference.
    void alteredLayoutIsRefused_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("said");
        QTest::newRow("dropped field") << "alter table ostreltable drop column comments"
                                       << errors::LayoutDiffers << "has no field comments";
        QTest::newRow("changed type")
            << "alter table ostreltable alter column comments type varchar(300)"
            << errors::LayoutDiffers << "holds the field comments of its table ostreltable as";
        QTest::newRow("dropped table")
            << "drop table statustable" << errors::LayoutDiffers << "has no table statustable";
        QTest::newRow("dropped rule")
            << "alter table itemtable drop constraint \"3163 itemtable.description\""
            << errors::LayoutDiffers << "has lost the rule 3163";
        QTest::newRow("dropped unique index") << "drop index itemtable_itemindex"
                                              << errors::LayoutDiffers << "unique index itemindex";
        QTest::newRow("later version") << "update ostrel_layout set version = 99"
                                       << errors::LayoutUnknown << "layout version 99";
        QTest::newRow("no layout") << "drop table ostrel_layout" << errors::LayoutDiffers
                                   << "holds no register of this system";
    }
    void alteredLayoutIsRefused() {
        OSTREL_SERVER_ONLY();
        QFETCH(QString, change);
        QFETCH(int, number);
        QFETCH(QString, said);
        ostrel::test::TestFolder folder;
        folder.exec(change);
        folder.closeDb();
        QCOMPARE(errorOf([&] { Connection db = RegisterOpener::open(folder.databasePath()); }),
                 number);
        QVERIFY2(textOf([&] {
                     Connection db = RegisterOpener::open(folder.databasePath());
                 }).contains(said),
                 qPrintable(
                     textOf([&] { Connection db = RegisterOpener::open(folder.databasePath()); })));
    }

    // A connection the server dropped is made again before the next statement, and a data
    // control carries on.
    void lostConnectionIsMadeAgain() {
        OSTREL_SERVER_ONLY();
        ostrel::test::TestFolder folder(ostrel::test::TestFolder::Contents::Demo);
        ostrel::store::DataControl items("Data1");
        items.setDatabaseName(folder.databasePath());
        items.setRecordSource("itemtable");
        items.refresh();
        const QString first = items.field("item").toString();
        Connection other = RegisterOpener::open(folder.databasePath());
        other.execute(
            "select pg_terminate_backend(pid) from pg_stat_activity where datname = "
            "current_database() and pid <> pg_backend_pid()");
        // The statement under way when the connection went is reported; the next one connects.
        try {
            items.refresh();
        } catch (const EngineError& e) {
            QCOMPARE(e.number(), errors::IoError);
            items.refresh();
        }
        QCOMPARE(items.field("item").toString(), first);
        items.moveNext();
        QVERIFY(!items.eof());
    }

    void readOnlyHandleWritesNothing() {
        OSTREL_SERVER_ONLY();
        ostrel::test::TestFolder folder(ostrel::test::TestFolder::Contents::Demo);
        Connection reader =
            RegisterOpener::open(folder.databasePath(), Connection::Access::ReadOnly);
        const int before = folder.count("grouptable");
        QCOMPARE(errorOf([&] {
                     reader.execute("insert into grouptable (\"group\") values (?)", {"Gauges"});
                 }),
                 errors::ReadOnly);
        QCOMPARE(folder.count("grouptable"), before);
    }
};

QTEST_GUILESS_MAIN(ServerRegisterTest)
#include "tst_serverregister.moc"
