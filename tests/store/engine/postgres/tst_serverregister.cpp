// A register on a PostgreSQL server: how its name is read, what is kept out of it, and what a
// handle on it admits and survives. The cases that need a server run when the tests are given
// one (OSTREL_TEST_SERVER); the others always.
#include <sys/stat.h>

#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <future>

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
                                       "dbname=ostrel user=cal sslmode=verify-full  \n");
        QCOMPARE(ServerRegister::connectionString(path),
                 QByteArray("host=db.example dbname=ostrel user=cal sslmode=verify-full"));

        const QString secret = writeFile(dir, "host=db.example dbname=ostrel password=hunter2\n");
        QCOMPARE(errorOf([&] { ServerRegister::connectionString(secret); }), errors::NotSupported);
        QVERIFY(!ostrel::test::errorTextOf([&] {
                     ServerRegister::connectionString(secret);
                 }).contains("hunter2"));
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

    // A connection string someone sent may not direct the user's credentials elsewhere.
    void credentialsStayTheUsers_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("ownSslMode");  // the user's PGSSLMODE
        QTest::addColumn<bool>("taken");
        QTest::newRow("socket folder")
            << QByteArray("host=/run/postgresql dbname=o") << QByteArray() << true;
        QTest::newRow("loopback without TLS")
            << QByteArray("host=127.0.0.1 sslmode=disable dbname=o") << QByteArray() << true;
        QTest::newRow("other host, verify-full")
            << QByteArray("host=db.example sslmode=verify-full") << QByteArray() << true;
        QTest::newRow("other host, no TLS said")
            << QByteArray("host=db.example") << QByteArray() << false;
        QTest::newRow("other host, TLS off")
            << QByteArray("host=db.example sslmode=disable") << QByteArray() << false;
        QTest::newRow("other host by address")
            << QByteArray("postgresql://192.0.2.7/o?sslmode=require") << QByteArray() << false;
        QTest::newRow("second host elsewhere")
            << QByteArray("host=/run/postgresql,db.example") << QByteArray() << false;
        QTest::newRow("user's own TLS choice")
            << QByteArray("host=db.example") << QByteArray("require") << true;
        QTest::newRow("under the user's own TLS")
            << QByteArray("host=localhost sslmode=disable") << QByteArray("require") << false;
        QTest::newRow("password file")
            << QByteArray("host=/tmp passfile=/home/u/.ssh/id_rsa") << QByteArray() << false;
        QTest::newRow("service") << QByteArray("service=elsewhere") << QByteArray() << false;
        QTest::newRow("trusted certificates")
            << QByteArray("host=db.example sslmode=verify-full sslrootcert=/tmp/theirs.crt")
            << QByteArray() << false;
    }
    void credentialsStayTheUsers() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, ownSslMode);
        QFETCH(bool, taken);
        const QByteArray before = qgetenv("PGSSLMODE");
        if (ownSslMode.isEmpty())
            qunsetenv("PGSSLMODE");
        else
            qputenv("PGSSLMODE", ownSslMode);
        QTemporaryDir dir;
        const QString name = text.startsWith("postgresql:") ? QString(text) : writeFile(dir, text);
        const int number = errorOf([&] { ServerRegister::connectionString(name); });
        if (before.isEmpty())
            qunsetenv("PGSSLMODE");
        else
            qputenv("PGSSLMODE", before);
        QCOMPARE(number, taken ? 0 : errors::NotSupported);
    }

    // A connection file is a small text file, refused at once when it is anything else, and
    // what is said of it is short.
    void connectionFileIsSmallText_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("ten megabytes") << "big";
        QTest::newRow("binary") << "binary";
        QTest::newRow("folder") << "folder";
    }
    void connectionFileIsSmallText() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("sent.conn");
        if (kind == "pipe") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "folder") QVERIFY(QDir().mkdir(path));
        if (kind == "big" || kind == "binary") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kind == "big"
                           ? QByteArray(10 << 20, 'h')
                           : QByteArray("host=/tmp") + '\0' + QByteArray("\xff\xfe dbname=o"));
        }
        auto outcome = std::async(std::launch::async, [path] {
            return ostrel::test::errorTextOf([&] { ServerRegister::connectionString(path); });
        });
        if (outcome.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Lets the reader go before failing.
            QFile writer(path);
            (void)writer.open(QIODevice::WriteOnly);
            QFAIL("reading the connection file did not end");
        }
        const QString said = outcome.get();
        QVERIFY2(said.startsWith("The connection file") && said.size() < 400, qPrintable(said));
    }

    void unreachableServerIsSaid() {
        QTemporaryDir dir;
        const QString name =
            "postgresql:///ostrel?host=" + dir.path() + "&port=1&connect_timeout=2";
        QCOMPARE(errorOf([&] { Connection db = RegisterOpener::open(name); }), errors::IoError);
        QVERIFY(ostrel::test::errorTextOf([&] {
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
        QTest::newRow("rule replaced under its name")
            << "alter table itemtable drop constraint \"3163 itemtable.description\", add "
               "constraint \"3163 itemtable.description\" check (true)"
            << errors::LayoutDiffers << "holds the rule itemtable 3163 itemtable.description";
        QTest::newRow("collation changed")
            << "alter table itemtable alter column description type text collate \"C\""
            << errors::LayoutDiffers
            << "holds the field itemtable.description with another "
               "collation";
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
        QVERIFY2(ostrel::test::errorTextOf([&] {
                     Connection db = RegisterOpener::open(folder.databasePath());
                 }).contains(said),
                 qPrintable(ostrel::test::errorTextOf(
                     [&] { Connection db = RegisterOpener::open(folder.databasePath()); })));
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
