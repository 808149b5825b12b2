// A register on a server as its users meet it when the server is not as the program would wish:
// a user granted less than the owner, an administrator's own triggers, connections the server
// ends, a server that accepts and never answers. The cases need a server (OSTREL_TEST_SERVER),
// except the one that makes its own mute server.
#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtTest>
#include <chrono>
#include <future>
#include <thread>

#include "store/base/ErrorNumbers.h"
#include "store/base/ProgramIdentity.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/schema/Schema.h"
#include "store/writing/RowWriter.h"
#include "tests/support/registers/EngineErrors.h"
#include "tests/support/registers/MuteServer.h"
#include "tests/support/registers/ServerRole.h"
#include "tests/support/registers/TestFolder.h"

using ostrel::store::Connection;
using ostrel::store::EngineError;
using ostrel::store::RegisterOpener;
using ostrel::store::RowWriter;
using ostrel::store::Schema;
using ostrel::test::errorOf;
using ostrel::test::ServerRole;
using ostrel::test::TestFolder;
namespace errors = ostrel::store::errors;

namespace {

const QString UserGrants =
    QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ROLE");

// What fn threw (number and text), run on a thread of its own and given up after `bound`: a
// call that never returns fails the test instead of hanging it.
struct Outcome {
    bool returned = false;
    int number = 0;
    QString text;
};
Outcome within(std::chrono::seconds bound, std::function<void()> fn) {
    auto done = std::make_shared<std::promise<Outcome>>();
    std::future<Outcome> result = done->get_future();
    std::thread([done, fn = std::move(fn)] {
        Outcome o{true, 0, {}};
        try {
            fn();
        } catch (const EngineError& e) {
            o.number = e.number();
            o.text = e.text();
        }
        done->set_value(o);
    }).detach();
    if (result.wait_for(bound) != std::future_status::ready) return {};
    return result.get();
}

qint64 backendOf(Connection& db) {
    auto pid = db.prepare("select pg_backend_pid()");
    pid->step();
    return pid->int64(0);
}

void endSessionsOf(TestFolder& folder, const QString& name) {
    folder.exec(
        "select pg_terminate_backend(pid) from pg_stat_activity where datname = "
        "current_database() and pid <> pg_backend_pid() and application_name like ?",
        {name});
}

// A thread that ends the server session `pid` half a second from now.
std::thread endingSoon(qint64 pid) {
    return std::thread([pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        PGconn* c = PQconnectdb(qgetenv("OSTREL_TEST_SERVER").constData());
        PQclear(PQexec(
            c, ("select pg_terminate_backend(" + QByteArray::number(pid) + ")").constData()));
        PQfinish(c);
    });
}

}  // namespace

class ServerFaultsTest : public QObject {
    Q_OBJECT
private slots:
    // The number a new row is given is the one its own insert returned: a user granted the
    // tables but not their sequences adds rows, and an administrator's trigger that draws on a
    // sequence of its own does not lend its number to the row.
    void newRowIsNumberedByItsInsert_data() {
        QTest::addColumn<QStringList>("setUp");
        QTest::newRow("no grant on the sequences") << QStringList{UserGrants};
        QTest::newRow("an audit trigger with a sequence of its own") << QStringList{
            UserGrants,
            "CREATE SEQUENCE audit_seq START 7000; CREATE TABLE audit_trail (n bigint DEFAULT "
            "nextval('audit_seq'), what text); GRANT ALL ON audit_seq, audit_trail TO ROLE",
            "CREATE FUNCTION audit_row() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN INSERT "
            "INTO audit_trail (what) VALUES (TG_TABLE_NAME); RETURN NEW; END $$",
            "CREATE TRIGGER audit AFTER INSERT ON grouptable FOR EACH ROW EXECUTE FUNCTION "
            "audit_row()"};
    }
    void newRowIsNumberedByItsInsert() {
        OSTREL_SERVER_ONLY();
        QFETCH(QStringList, setUp);
        TestFolder folder;
        ServerRole user(folder.databasePath(), setUp);
        Connection db = RegisterOpener::open(user.registerName());
        const auto& groups = *Schema::table("grouptable");
        for (const QString& name : {QStringLiteral("Gauges"), QStringLiteral("Scales")}) {
            qint64 id = 0;
            QCOMPARE(errorOf([&] { id = RowWriter::insert(db, groups, {{"group", name}}); }), 0);
            QCOMPARE(
                folder.scalar("select \"group\" from grouptable where id = ?", {id}).toString(),
                name);
        }
        QCOMPARE(folder.count("grouptable"), 2);
    }

    // A connection the server ended (a restart, an administrator's pg_terminate_backend) is
    // found before it costs a statement: the next read and the next write both work at once.
    void endedConnectionCostsNothing_data() {
        QTest::addColumn<bool>("write");
        QTest::newRow("read") << false;
        QTest::newRow("write") << true;
    }
    void endedConnectionCostsNothing() {
        OSTREL_SERVER_ONLY();
        QFETCH(bool, write);
        TestFolder folder;
        folder.exec("insert into grouptable (\"group\") values ('Gauges')");
        Connection db = RegisterOpener::open(folder.databasePath());
        db.execute("set application_name = 'ended'");
        QCOMPARE(db.execute("update grouptable set \"group\" = 'Scales'"), 1);
        endSessionsOf(folder, "ended");
        QTest::qWait(200);
        if (write) {
            QCOMPARE(errorOf([&] { db.execute("update grouptable set \"group\" = 'Dials'"); }), 0);
            QCOMPARE(folder.scalar("select \"group\" from grouptable").toString(), "Dials");
        } else {
            QString read;
            QCOMPARE(errorOf([&] {
                         auto s = db.prepare("select \"group\" from grouptable");
                         s->step();
                         read = s->value(0).toString();
                     }),
                     0);
            QCOMPARE(read, "Scales");
        }
    }

    // A write whose connection went while the server held it may or may not be stored: it is
    // not sent again, and its caller is told so.
    void writeCutShortIsInDoubt() {
        OSTREL_SERVER_ONLY();
        TestFolder folder;
        folder.exec("insert into grouptable (\"group\") values ('Gauges')");
        Connection db = RegisterOpener::open(folder.databasePath());
        std::thread killer = endingSoon(backendOf(db));
        const int number = errorOf([&] {
            db.execute("update grouptable set \"group\" = 'Dials' where pg_sleep(2) is not null");
        });
        killer.join();
        QCOMPARE(number, errors::InDoubt);
        QCOMPARE(folder.scalar("select \"group\" from grouptable").toString(), "Gauges");
        // The handle carries on.
        QCOMPARE(db.execute("update grouptable set \"group\" = 'Dials'"), 1);
    }

    // A change of a row whose answer was lost is checked against the row as stored: one the
    // server did not keep is sent once more.
    void rowWriteCutShortIsChecked() {
        OSTREL_SERVER_ONLY();
        TestFolder folder;
        folder.exec("insert into grouptable (\"group\") values ('Gauges')");
        folder.exec(
            "create function slowly() returns trigger language plpgsql as $$ begin perform "
            "pg_sleep(1.5); return new; end $$");
        folder.exec(
            "create trigger slowly before update on grouptable for each row execute function "
            "slowly()");
        Connection db = RegisterOpener::open(folder.databasePath());
        const qint64 id = folder.scalar("select id from grouptable").toLongLong();
        std::thread killer = endingSoon(backendOf(db));
        RowWriter::Outcome outcome = RowWriter::Outcome::Gone;
        const int number = errorOf([&] {
            outcome = RowWriter::updateUnchanged(db, *Schema::table("grouptable"), id,
                                                 {{"group", "Dials"}}, {{"group", "Gauges"}});
        });
        killer.join();
        QCOMPARE(number, 0);
        QCOMPARE(outcome, RowWriter::Outcome::Written);
        QCOMPARE(folder.scalar("select \"group\" from grouptable").toString(), "Dials");
    }

    // A failure that is not the user's input says what it is.
    void failuresSayWhatTheyAre() {
        OSTREL_SERVER_ONLY();
        TestFolder folder;
        {
            ServerRole stranger(folder.databasePath(), {});
            const QString read = ostrel::test::errorTextOf(
                [&] { Connection db = RegisterOpener::open(stranger.registerName()); });
            QVERIFY2(read.contains("can't be read by you") && !read.contains("changed"),
                     qPrintable(read));
        }
        QString login = folder.databasePath();
        login.replace(QRegularExpression("user=[^&]*"), "user=nobody_at_all");
        const QString refused =
            ostrel::test::errorTextOf([&] { Connection db = RegisterOpener::open(login); });
        QVERIFY2(refused.contains("refused the login"), qPrintable(refused));

        Connection db = RegisterOpener::open(folder.databasePath());
        db.execute("set statement_timeout = '100ms'");
        const QString late = ostrel::test::errorTextOf([&] { db.execute("select pg_sleep(1)"); });
        QVERIFY2(late.contains("did not finish in time") && !late.contains("locked"),
                 qPrintable(late));
    }

    // A session names the program and its version, for the administrator's list of sessions;
    // a connection string may name it otherwise.
    void sessionNamesItself() {
        OSTREL_SERVER_ONLY();
        TestFolder folder;
        const QString ask =
            "select application_name from pg_stat_activity where pid = "
            "pg_backend_pid()";
        Connection db = RegisterOpener::open(folder.databasePath());
        auto named = db.prepare(ask);
        QVERIFY(named->step());
        QCOMPARE(named->value(0).toString(), ostrel::store::ProgramIdentity::through());
        QVERIFY(named->value(0).toString().startsWith("Ostrel " OSTREL_VERSION));
        Connection other = RegisterOpener::open(folder.databasePath() + "&application_name=bench");
        auto renamed = other.prepare(ask);
        QVERIFY(renamed->step());
        QCOMPARE(renamed->value(0).toString(), QString("bench"));
    }

    // Each session of the program takes the name of the form in use before its next statement,
    // a new one from its start; a transaction keeps the name it began with, and a session whose
    // connection string names it keeps that name.
    void sessionNamesTheFormInUse() {
        OSTREL_SERVER_ONLY();
        TestFolder folder;
        const auto nameOf = [](Connection& db) {
            auto named = db.prepare(
                "select application_name from pg_stat_activity where pid = pg_backend_pid()");
            return named->step() ? named->value(0).toString() : QString();
        };
        const QString program = ostrel::store::ProgramIdentity::through();
        struct Unnamed {
            ~Unnamed() { Connection::nameSessions(QString()); }
        } unnamed;
        Connection db = RegisterOpener::open(folder.databasePath());
        Connection bench = RegisterOpener::open(folder.databasePath() + "&application_name=bench");
        QCOMPARE(nameOf(db), program);
        Connection::nameSessions("itemform");
        QCOMPARE(nameOf(db), program + ": itemform");
        QCOMPARE(nameOf(bench), QString("bench"));
        Connection later = RegisterOpener::open(folder.databasePath());
        QCOMPARE(nameOf(later), program + ": itemform");
        db.transaction([&] {
            Connection::nameSessions("ostform");
            QCOMPARE(nameOf(db), program + ": itemform");
        });
        QCOMPARE(nameOf(db), program + ": ostform");
        Connection::nameSessions(QString());
        QCOMPARE(nameOf(later), program);
    }

    // A server that takes the connection and never answers is given up within seconds, with
    // the words of a server that can't be reached.
    void muteServerIsGivenUp() {
        ostrel::test::MuteServer mute;
        const QString name =
            QStringLiteral("postgresql://127.0.0.1:%1/ostrel?sslmode=disable").arg(mute.port());
        const Outcome o =
            within(std::chrono::seconds(60), [&] { Connection db = RegisterOpener::open(name); });
        QVERIFY2(o.returned, "opening a register on a mute server did not end");
        QCOMPARE(o.number, errors::IoError);
        QVERIFY2(o.text.startsWith("The server of the register"), qPrintable(o.text));
    }

    // A server process that stops answering in the middle of a session is given up, and the
    // handle connects again afterwards.
    void stoppedBackendIsGivenUp() {
        OSTREL_SERVER_ONLY();
        TestFolder folder;
        Connection db = RegisterOpener::open(folder.databasePath());
        const qint64 pid = backendOf(db);
        if (::kill(pid_t(pid), SIGSTOP) != 0)
            QSKIP("The server's processes can't be stopped here.");
        const Outcome o =
            within(std::chrono::seconds(60), [&] { db.execute("select count(*) from itemtable"); });
        ::kill(pid_t(pid), SIGCONT);
        QVERIFY2(o.returned, "a statement on a stopped server process did not end");
        QCOMPARE(o.number, errors::IoError);
        QVERIFY2(o.text.startsWith("The server of the register"), qPrintable(o.text));
        QCOMPARE(errorOf([&] { db.execute("select count(*) from itemtable"); }), 0);
    }
};

QTEST_GUILESS_MAIN(ServerFaultsTest)
#include "tst_serverfaults.moc"
