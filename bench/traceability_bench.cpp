// Traceability's figures: the impact review's recursive query over a register of 10,000 items
// and 200,000 history rows with three levels of standards, beside the same statement kept
// prepared in plain SQLite (or libpq); and a 50 MB attachment added and saved out, beside `cp`
// plus the engine's own write of the same chunks, with the peak memory of a process doing it.
//
//   traceability_bench [CONNINFO]    a file always; a server too when its maintenance database's
//                                    libpq connection string is given

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "store/attachments/AttachmentStore.h"
#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/traceability/ImpactQuery.h"
#include "tests/support/registers/TestServer.h"

using namespace ostrel;

namespace {

constexpr int Items = 10000;
constexpr int Level1 = 10;   // working standards calibrated by REF
constexpr int Level2 = 100;  // standards calibrated by the working standards
constexpr int Years = 10;
constexpr qint64 AttachmentBytes = 50 * 1024 * 1024;

QString day(int year, int dayOfYear) {
    return QDate(2000 + year, 1, 1).addDays(dayOfYear).toString(Qt::ISODate);
}

// REF-0 is calibrated each 1 June (failing in 2005), each level-1 standard each year by REF-0,
// each level-2 standard each year by a level-1 one, and every other item twice a year by a
// level-2 one, until there are 200,000 history rows; every calibration has its result.
struct Filled {
    qint64 ref = 0;
    qint64 failure = 0;
};

Filled fill(store::Connection& db) {
    Filled out;
    QRandomGenerator random(24);
    const bool server = db.onServer();
    db.transaction([&] {
        auto item = db.prepare("INSERT INTO itemtable (item, description) VALUES (?, 'x')");
        auto history = db.prepare(
            server ? "INSERT INTO historytable (item, actionreqd, \"date\") VALUES (?, ?, ?)"
                   : "INSERT INTO historytable (item, actionreqd, \"date\", item_key, "
                     "actionreqd_key) VALUES (?, ?, ?, ?, ?)");
        auto result = db.prepare(
            "INSERT INTO calresults (historyid, result, rule, certno) VALUES (?, ?, "
            "'simple', '')");
        auto used = db.prepare(
            "INSERT INTO standardsused (historyid, standardid, standard) VALUES (?, ?, ?)");
        auto standard = db.prepare("INSERT INTO standards (itemid, kind) VALUES (?, 'working')");
        auto run = [](store::Statement& st, const QVariantList& v) {
            st.bindAll(v);
            st.step();
            st.reset();
        };
        std::vector<qint64> ids;
        QStringList names;
        for (int i = 0; i < Items; ++i) {
            names << QString("I%1").arg(i, 5, 10, QChar('0'));
            run(*item, {names.back()});
            ids.push_back(db.lastInsertRowId());
            if (i <= Level1 + Level2) run(*standard, {ids.back()});
        }
        out.ref = ids[0];
        int rows = 0;
        auto calibrate = [&](int who, const QString& date, qint64 by, const char* verdict) {
            QVariantList v{names[who], "Calibrate", date};
            if (!server) v << store::FoldKey::of(names[who]) << store::FoldKey::of("Calibrate");
            run(*history, v);
            const qint64 h = db.lastInsertRowId();
            run(*result, {h, verdict});
            if (by >= 0) run(*used, {h, ids[by], names[by]});
            ++rows;
            return h;
        };
        for (int y = 0; y < Years; ++y) {
            const qint64 h = calibrate(0, day(y, 151), -1, y == 5 ? "fail" : "pass");
            if (y == 5) out.failure = h;
            for (int s = 1; s <= Level1; ++s) calibrate(s, day(y, 10 + s), 0, "pass");
            for (int s = Level1 + 1; s <= Level1 + Level2; ++s)
                calibrate(s, day(y, 40 + s % 100), 1 + s % Level1, "pass");
        }
        while (rows < 200000) {
            const int who = Level1 + Level2 + 1 + int(random.bounded(Items - Level1 - Level2 - 1));
            calibrate(who, day(int(random.bounded(Years)), int(random.bounded(365))),
                      Level1 + 1 + random.bounded(Level2), "pass");
        }
    });
    if (server) db.executeScript("ANALYZE");
    return out;
}

// The statement run through SQLite alone, kept prepared: every row read, column by column.
struct RawSqlite {
    explicit RawSqlite(const QString& path) {
        bench::check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
                     db);
        const QByteArray sql = store::ImpactQuery::whereUsedSql().toUtf8();
        bench::check(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), db);
    }
    ~RawSqlite() {
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    qint64 run(qint64 standard, const QByteArray& from, const QByteArray& to) {
        sqlite3_bind_int64(st, 1, standard);
        sqlite3_bind_text(st, 2, from.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, to.constData(), -1, SQLITE_STATIC);
        qint64 n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The row's id and depth as numbers, its texts as UTF-8, as the program reads them.
            n += sqlite3_column_int64(st, 0) + sqlite3_column_int64(st, 4);
            for (int c : {1, 2, 3, 5, 6}) {
                n += sqlite3_column_text(st, c) != nullptr;
                n += sqlite3_column_bytes(st, c);
            }
        }
        sqlite3_reset(st);
        return n;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
};

QByteArray positional(const QString& sql) {
    QByteArray out;
    int n = 0;
    for (QChar c : sql)
        out += c == '?' ? '$' + QByteArray::number(++n) : QByteArray(1, c.toLatin1());
    return out;
}

struct RawLibpq {
    explicit RawLibpq(const QByteArray& conninfo) : conn(PQconnectdb(conninfo.constData())) {
        PGresult* r =
            PQprepare(conn, "used", positional(store::ImpactQuery::whereUsedSql()), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) std::fprintf(stderr, "%s", PQerrorMessage(conn));
        PQclear(r);
    }
    ~RawLibpq() { PQfinish(conn); }
    qint64 run(qint64 standard, const QByteArray& from, const QByteArray& to) {
        const QByteArray id = QByteArray::number(standard);
        const char* values[] = {id.constData(), from.constData(), to.constData()};
        PGresult* r = PQexecPrepared(conn, "used", 3, values, nullptr, nullptr, 0);
        qint64 n = 0;
        for (int row = 0; row < PQntuples(r); ++row) {
            for (int c = 0; c < 7; ++c) n += PQgetlength(r, row, c);
            ++n;
        }
        PQclear(r);
        return n;
    }
    PGconn* conn;
};

template <typename Raw>
void impactFigures(const char* where, store::Connection& db, Raw& raw, const Filled& f) {
    const auto window = store::ImpactQuery::windowOf(db, f.failure);
    struct Case {
        const char* what;
        QString from, to;
    };
    for (const Case& c : {Case{"failure's window", window.since, window.until},
                          Case{"throughout", "0000-01-01", "9999-12-31"}}) {
        size_t rows = 0;
        const auto [program, plain] = bench::pairedMedianMs(
            5, nullptr,
            [&] { rows = store::ImpactQuery::whereUsed(db, f.ref, c.from, c.to).size(); }, nullptr,
            [&] { raw.run(f.ref, c.from.toUtf8(), c.to.toUtf8()); });
        std::printf("%-8s impact, %-17s %7zu rows  program %8.1f ms  plain %8.1f ms  %.2fx\n",
                    where, c.what, rows, program, plain, program / plain);
    }
}

// Adds the file and saves it out once, in this process: its peak memory is the figure.
// The process's peak resident memory in KiB (VmHWM: unlike getrusage's, it starts anew with the
// program, not with the process that forked it).
long peakKb() {
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

int attachOnce(const QString& registerName, const QString& file, const QString& out) {
    store::Connection db = store::RegisterOpener::open(registerName);

    const qint64 id =
        store::AttachmentStore::add(db, 1, 0, file, "bench", QDateTime::currentDateTime());
    store::AttachmentStore::saveAs(db, id, out);
    std::printf("%ld\n", peakKb());
    return 0;
}

void attachmentFigures(const char* where, const QString& registerName, const QString& scratch,
                       const QByteArray& conninfo) {
    const QString file = scratch + "/big.pdf";
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        QRandomGenerator random(50);
        for (int i = 0; i < 50; ++i) {
            random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
            f.write(block);
        }
    }
    const QString out = scratch + "/out.pdf";
    store::Connection db = store::RegisterOpener::open(registerName);
    const double program = bench::medianMs(3, [&] {
        const qint64 id =
            store::AttachmentStore::add(db, 1, 0, file, "bench", QDateTime::currentDateTime());
        store::AttachmentStore::saveAs(db, id, out);
    });
    const double cp = bench::medianMs(3, [&] {
        QFile::remove(out);
        QProcess::execute("cp", {file, out});
    });
    // The engine's own write of the same bytes: the chunk rows, statement kept prepared.
    double write = 0;
    if (conninfo.isEmpty()) {
        sqlite3* raw = nullptr;
        sqlite3_open(registerName.toUtf8().constData(), &raw);
        sqlite3_busy_timeout(raw, 5000);
        write = bench::medianMs(3, [&] {
            sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_exec(raw,
                         "INSERT INTO attachments (itemid, name, size, sha256) VALUES (1, "
                         "'raw', 0, '')",
                         nullptr, nullptr, nullptr);
            const qint64 id = sqlite3_last_insert_rowid(raw);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw,
                               "INSERT INTO attachmentchunks (attachmentid, seq, bytes) VALUES "
                               "(?, ?, ?)",
                               -1, &st, nullptr);
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            for (int seq = 0;; ++seq) {
                const QByteArray chunk = in.read(store::AttachmentStore::ChunkBytes);
                if (chunk.isEmpty()) break;
                sqlite3_bind_int64(st, 1, id);
                sqlite3_bind_int(st, 2, seq);
                sqlite3_bind_blob(st, 3, chunk.constData(), int(chunk.size()), SQLITE_STATIC);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        });
        sqlite3_close(raw);
    } else {
        RawLibpq raw(conninfo);
        PQclear(PQprepare(raw.conn, "chunk",
                          "INSERT INTO attachmentchunks (attachmentid, seq, bytes) VALUES ($1, "
                          "$2, $3)",
                          0, nullptr));
        write = bench::medianMs(3, [&] {
            PQclear(PQexec(raw.conn, "BEGIN"));
            PGresult* r = PQexec(raw.conn,
                                 "INSERT INTO attachments (itemid, name, size, sha256) VALUES (1, "
                                 "'raw', 0, '') RETURNING id");
            const QByteArray id = PQgetvalue(r, 0, 0);
            PQclear(r);
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            for (int seq = 0;; ++seq) {
                const QByteArray chunk = in.read(store::AttachmentStore::ChunkBytes);
                if (chunk.isEmpty()) break;
                const QByteArray n = QByteArray::number(seq);
                const char* values[] = {id.constData(), n.constData(), chunk.constData()};
                const int lengths[] = {0, 0, int(chunk.size())};
                const int formats[] = {0, 0, 1};
                PQclear(PQexecPrepared(raw.conn, "chunk", 3, values, lengths, formats, 0));
            }
            PQclear(PQexec(raw.conn, "COMMIT"));
        });
    }
    std::printf(
        "%-8s 50 MB add + save out  program %8.1f ms  cp %6.1f ms + engine write %6.1f "
        "ms  %.2fx\n",
        where, program, cp, write, program / (cp + write));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {"--attach-once", registerName, file, out});
    child.waitForFinished(-1);
    const double peakMb = child.readAllStandardOutput().trimmed().toDouble() / 1024;
    std::printf("%-8s 50 MB add + save out  peak memory of the process %.1f MB (%.2fx the file)\n",
                where, peakMb, peakMb * 1024 * 1024 / double(AttachmentBytes));
}

// Opening a register whose attachments hold 100 MB beside opening one without any.
void openingFigures(const QString& scratch) {
    const QString file = scratch + "/part.bin";
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(512 * 1024, 'a'));
    }
    QStringList names;
    for (int attachments : {0, 200}) {
        const QString name = scratch + QString("/open%1.mdb").arg(attachments);
        store::DatabaseFile::create(name);
        store::Connection db = store::RegisterOpener::open(name);
        db.execute("INSERT INTO itemtable (item) VALUES ('STD-1')");
        for (int i = 0; i < attachments; ++i)
            store::AttachmentStore::add(db, 1, 0, file, "bench", QDateTime::currentDateTime());
        names << name;
    }
    const auto [without, with] = bench::pairedMedianMs(
        21, nullptr, [&] { store::RegisterOpener::open(names[0]); }, nullptr,
        [&] { store::RegisterOpener::open(names[1]); });
    std::printf(
        "file     opening: no attachments %6.2f ms, 200 attachments (100 MB) %6.2f ms  "
        "%.2fx\n",
        without, with, with / without);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--attach-once") return attachOnce(args[1], args[2], args[3]);
    QTemporaryDir scratch(QDir::tempPath() + "/ostrel-traceability-bench-XXXXXX");
    {
        const QString file = scratch.filePath("impact.mdb");
        store::DatabaseFile::create(file);
        store::Connection db = store::RegisterOpener::open(file);
        const Filled f = fill(db);
        RawSqlite raw(file);
        impactFigures("file", db, raw, f);
        attachmentFigures("file", file, scratch.path(), {});
    }
    openingFigures(scratch.path());
    if (!args.isEmpty()) {
        const QByteArray maintenance = args[0].toUtf8();
        PGconn* admin = PQconnectdb(maintenance.constData());
        PQclear(PQexec(admin, "DROP DATABASE IF EXISTS ostrel_traceability_bench"));
        PQclear(PQexec(admin, "CREATE DATABASE ostrel_traceability_bench"));
        PQfinish(admin);
        const QString name =
            test::TestServer::registerName(maintenance, "ostrel_traceability_bench");
        store::DatabaseFile::create(name);
        store::Connection db = store::RegisterOpener::open(name);
        const Filled f = fill(db);
        RawLibpq raw(maintenance + " dbname=ostrel_traceability_bench");
        impactFigures("server", db, raw, f);
        attachmentFigures("server", name, scratch.path(),
                          maintenance + " dbname=ostrel_traceability_bench");
    }
    return 0;
}
