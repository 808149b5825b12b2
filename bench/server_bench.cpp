// A register on a PostgreSQL server beside plain libpq and beside a register file: a data
// control's moves through ostreltable in item order (page by page) and its seeks on the item,
// on 10,000 and 1,000,000 scheduled actions, against the same statements run through libpq alone
// (each value of each row read) and against the same data control on a file of the same rows.
//
//     server_bench "host=/tmp/ostrel-pg.X port=5432 user=postgres dbname=postgres" [SIZES...]
//
// The connection string names the server's maintenance database (scripts/pg-cluster.sh starts
// one); the bench makes and drops databases ostrel_bench_N, and files under /tmp.
#include <libpq-fe.h>
#include "bench/BenchHelp.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/BenchServer.h"
#include "bench/BenchSupport.h"
#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "tests/support/registers/TestServer.h"

using namespace ostrel;

namespace {

using bench::run;

constexpr int Moves = 5000;
constexpr int Seeks = 500;
const char* const Columns =
    "\"id\", \"item\", \"actionreqd\", \"method\", \"period\", \"operative\", \"lastdate\", "
    "\"nextdate\", \"results\", \"notes\", \"opertemp\", \"comments\"";

QString itemName(qint64 i) {
    return QString("EQ-%1").arg(i, 7, 10, QChar('0'));
}

// The same rows in both registers: n actions on n/10 items.
const char* const Fill =
    "insert into ostreltable (item, actionreqd, method, period, operative, lastdate, nextdate, "
    "results, notes) select 'EQ-' || %1, 'Calibration', 'Visual', 'Monthly', 'Acme', "
    "'2026-01-01', '2026-02-01', 'Within tolerance', 'none' from %2";

struct Figures {
    double moveUs, seekUs;
};

Figures throughControl(const QString& name, qint64 rows) {
    store::DataControl c("Data1");
    c.setMode(store::DataControl::Mode::Table);
    c.setDatabaseName(name);
    c.setRecordSource("ostreltable");
    c.refresh();
    c.setIndex("itemindex");
    const double moves = bench::medianMs(5, [&] {
        c.moveFirst();
        for (int i = 0; i < Moves && !c.eof(); ++i) c.moveNext();
    });
    QRandomGenerator random(7);
    const double seeks = bench::medianMs(5, [&] {
        for (int i = 0; i < Seeks; ++i) c.seek("=", itemName(random.bounded(rows / 10)));
    });
    return {moves * 1000 / Moves, seeks * 1000 / Seeks};
}

// The statements the data control runs, through libpq alone, as it runs them: one read of the
// next row in item order a move (each value of the row read), and a seek by the item.
Figures throughLibpq(const QByteArray& conninfo, qint64 rows) {
    PGconn* conn = PQconnectdb(conninfo.constData());
    const QByteArray select =
        QByteArray("SELECT ") + Columns + ", \"item_key\" FROM \"ostreltable\"";
    const QByteArray order = " ORDER BY \"item_key\", \"id\"";
    const QByteArray first = select + order + " LIMIT $1";
    const QByteArray next = "SELECT * FROM (" + select +
                            " WHERE \"item_key\" = $1 AND \"id\" > $2" + order +
                            " LIMIT $3) AS branch0 UNION ALL SELECT * FROM (" + select +
                            " WHERE \"item_key\" > $1" + order + " LIMIT $3) AS branch1 LIMIT $3";
    const QByteArray seek = select + " WHERE \"item_key\" = $1" + order + " LIMIT 1";
    for (const auto& [name, text] : {std::pair{"first", first}, {"next", next}, {"seek", seek}}) {
        PGresult* r = PQprepare(conn, name, text.constData(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) std::fprintf(stderr, "%s", PQerrorMessage(conn));
        PQclear(r);
    }
    auto touch = [](PGresult* r) {
        qint64 n = 0;
        for (int c = 0; c < PQnfields(r); ++c)
            n += QString::fromUtf8(PQgetvalue(r, 0, c), PQgetlength(r, 0, c)).size();
        return n;
    };
    qint64 sink = 0;
    const double moves = bench::medianMs(5, [&] {
        const char* one[1] = {"1"};
        PGresult* r = PQexecPrepared(conn, "first", 1, one, nullptr, nullptr, 0);
        for (int done = 0; done < Moves && PQntuples(r) == 1; ++done) {
            sink += touch(r);
            const QByteArray item(PQgetvalue(r, 0, 12)), id(PQgetvalue(r, 0, 0));
            const char* after[3] = {item.constData(), id.constData(), "1"};
            PQclear(r);
            r = PQexecPrepared(conn, "next", 3, after, nullptr, nullptr, 0);
        }
        PQclear(r);
    });
    QRandomGenerator random(7);
    const double seeks = bench::medianMs(5, [&] {
        for (int i = 0; i < Seeks; ++i) {
            // The program binds the key of the item sought, as the data control does.
            const QByteArray item =
                store::FoldKey::of(itemName(random.bounded(rows / 10))).toUtf8();
            const char* v[1] = {item.constData()};
            PGresult* r = PQexecPrepared(conn, "seek", 1, v, nullptr, nullptr, 0);
            if (PQntuples(r) > 0) sink += touch(r);
            PQclear(r);
        }
    });
    PQfinish(conn);
    if (sink < 0) std::puts("");
    return {moves * 1000 / Moves, seeks * 1000 / Seeks};
}

}  // namespace

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(argc, argv,
                                   "server_bench \"LIBPQ-CONNECTION-STRING\" [SIZES...]"))
        return 0;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: server_bench CONNINFO [SIZES...]\n");
        return 2;
    }
    const QByteArray maintenance = args.takeFirst().toUtf8();
    QList<qint64> sizes;
    for (const QString& a : args) sizes << a.toLongLong();
    if (sizes.isEmpty()) sizes = {10000, 1000000};
    QTemporaryDir scratch(QDir::tempPath() + "/ostrel-server-bench-XXXXXX");
    std::printf("%10s %-14s %12s %12s\n", "actions", "through", "move (us)", "seek (us)");
    for (qint64 rows : sizes) {
        const QString database = QString("ostrel_bench_%1").arg(rows);
        PGconn* admin = PQconnectdb(maintenance.constData());
        run(admin, "DROP DATABASE IF EXISTS " + database.toUtf8());
        run(admin, "CREATE DATABASE " + database.toUtf8());
        PQfinish(admin);
        const QString name = test::TestServer::registerName(maintenance, database);
        store::DatabaseFile::create(name);
        {
            store::Connection db = store::RegisterOpener::open(name);
            db.executeScript(QString(Fill).arg("lpad((g / 10)::text, 7, '0')",
                                               QString("generate_series(0, %1) g").arg(rows - 1)));
            db.executeScript("ANALYZE");
        }
        const QString file = scratch.filePath(QString("bench%1.mdb").arg(rows));
        store::DatabaseFile::create(file);
        {
            store::Connection db = store::RegisterOpener::open(file);
            db.transaction([&] {
                db.executeScript(QString("WITH RECURSIVE g(g) AS (SELECT 0 UNION ALL SELECT g + 1 "
                                         "FROM g WHERE g < %1) ")
                                     .arg(rows - 1) +
                                 QString(Fill).arg("substr('0000000' || (g / 10), -7, 7)", "g"));
            });
        }
        const QByteArray conninfo = (maintenance + " dbname=" + database.toUtf8());
        const Figures server = throughControl(name, rows);
        const Figures raw = throughLibpq(conninfo, rows);
        const Figures sqlite = throughControl(file, rows);
        std::printf("%10lld %-14s %12.2f %12.2f\n", rows, "server", server.moveUs, server.seekUs);
        std::printf("%10lld %-14s %12.2f %12.2f\n", rows, "plain libpq", raw.moveUs, raw.seekUs);
        std::printf("%10lld %-14s %12.2f %12.2f\n", rows, "file (SQLite)", sqlite.moveUs,
                    sqlite.seekUs);
        std::printf("%10lld %-14s %11.2fx %11.2fx\n", rows, "server / libpq",
                    server.moveUs / raw.moveUs, server.seekUs / raw.seekUs);
        admin = PQconnectdb(maintenance.constData());
        run(admin, "DROP DATABASE IF EXISTS " + database.toUtf8() + " WITH (FORCE)");
        PQfinish(admin);
    }
    return 0;
}
