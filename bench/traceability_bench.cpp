// Traceability's figures: the impact review's recursive query over a register of 10,000 items
// and 200,000 history rows with three levels of standards, beside the same statement kept
// prepared in plain SQLite (or libpq); and a 50 MB attachment added and saved out, beside `cp`
// plus the engine's own write of the same chunks, with the peak memory of a process doing it.
//
//   traceability_bench [CONNINFO]    a file always; a server too when its maintenance database's
//                                    libpq connection string is given

#include <libpq-fe.h>
#include <sqlite3.h>
#include "bench/BenchHelp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "bench/BenchSupport.h"
#include "bench/RawTrailSeal.h"
#include "store/attachments/AttachmentStore.h"
#include "store/base/Sha256.h"
#include "store/engine/Connection.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/layout/RowKeys.h"
#include "store/schema/Schema.h"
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
        // The rows with the order keys the program writes beside them on a file (a server
        // computes its own).
        const store::RowKeys itemKeys(*store::Schema::table("itemtable"), {"item", "description"},
                                      !server);
        const store::RowKeys historyKeys(*store::Schema::table("historytable"),
                                         {"item", "actionreqd", "date"}, !server);
        auto insertReturning = [&db](const char* table, const QStringList& fields,
                                     const store::RowKeys& keys) {
            QStringList names;
            for (const QString& n : fields + keys.columns()) names << '"' + n + '"';
            return db.prepare(QString("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                                  .arg(QLatin1String(table), names.join(", "),
                                       QStringList(names.size(), "?").join(", ")));
        };
        auto item = insertReturning("itemtable", {"item", "description"}, itemKeys);
        auto history = insertReturning("historytable", {"item", "actionreqd", "date"}, historyKeys);
        auto result = db.prepare(
            "INSERT INTO calresults (historyid, result, rule, certno) VALUES (?, ?, "
            "'simple', '')");
        auto used = db.prepare(
            "INSERT INTO standardsused (historyid, standardid, standard) VALUES (?, ?, ?)");
        auto standard = db.prepare("INSERT INTO standards (itemid, kind) VALUES (?, 'working')");
        // An insert that returns its row's key.
        auto insert = [](store::Statement& st, const QVariantList& v) {
            st.bindAll(v);
            st.step();
            const qint64 key = st.int64(0);
            st.reset();
            return key;
        };
        auto run = [](store::Statement& st, const QVariantList& v) {
            st.bindAll(v);
            st.step();
            st.reset();
        };
        std::vector<qint64> ids;
        QStringList names;
        for (int i = 0; i < Items; ++i) {
            names << QString("I%1").arg(i, 5, 10, QChar('0'));
            const QVariantList values{names.back(), "x"};
            ids.push_back(insert(*item, values + itemKeys.values(values)));
            if (i <= Level1 + Level2) run(*standard, {ids.back()});
        }
        out.ref = ids[0];
        int rows = 0;
        auto calibrate = [&](int who, const QString& date, qint64 by, const char* verdict) {
            const QVariantList v{names[who], "Calibrate", date};
            const qint64 h = insert(*history, v + historyKeys.values(v));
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
        // The page cache the program's handle has.
        bench::check(sqlite3_exec(db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr), db);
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

// One side of a comparison: what runs untimed ahead of each run, the run, and its times.
struct Side {
    const char* name;
    std::function<void()> before, run;
    std::vector<double> ms = {};
    double median() const {
        std::vector<double> t = ms;
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    }
    QString shown() const {
        const auto [low, high] = std::minmax_element(ms.begin(), ms.end());
        const int decimals = median() < 10 ? 2 : 1;
        return QString("%1 ms (%2-%3)")
            .arg(median(), 0, 'f', decimals)
            .arg(*low, 0, 'f', decimals)
            .arg(*high, 0, 'f', decimals);
    }
};

// Runs every side `runs` times in turn (a, b, c, a, b, c ...), so that a slow spell of the
// machine falls on all of them alike.
void inTurn(int runs, const std::vector<Side*>& sides) {
    for (int i = 0; i < runs; ++i)
        for (Side* side : sides) {
            if (side->before) side->before();
            QElapsedTimer timer;
            timer.start();
            side->run();
            side->ms.push_back(timer.nsecsElapsed() / 1e6);
        }
}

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
        Side program{"program", nullptr,
                     [&] { rows = store::ImpactQuery::whereUsed(db, f.ref, c.from, c.to).size(); }};
        Side plain{"plain", nullptr, [&] { raw.run(f.ref, c.from.toUtf8(), c.to.toUtf8()); }};
        inTurn(5, {&program, &plain});
        std::printf("%-8s impact, %-17s %7zu rows  program %s  plain %s  %.2fx\n", where, c.what,
                    rows, qPrintable(program.shown()), qPrintable(plain.shown()),
                    program.median() / plain.median());
    }
}

// ---- A 50 MB attachment added and saved out

// The process's peak resident memory in KiB (VmHWM: unlike getrusage's, it starts anew with the
// program, not with the process that forked it).
long peakKb() {
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Adds the file and saves it out once, in this process: its peak memory is the figure.
// With `bare`, on a file whose triggers are switched off and whose entries are not sealed (for
// profiling the attachment's own work).
int attachOnce(const QString& registerName, const QString& file, const QString& out, bool bare) {
    store::Connection db = store::RegisterOpener::open(registerName);
    if (bare && db.file()) {
        db.file()->setTriggers(false);
        db.file()->setWitness(nullptr);
    }

    const qint64 id =
        store::AttachmentStore::add(db, 1, 0, file, "bench", QDateTime::currentDateTime());
    store::AttachmentStore::saveAs(db, id, out);
    std::printf("%ld\n", peakKb());
    return 0;
}

sqlite3_stmt* prepared(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    bench::check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
    return st;
}

QByteArray hexSha(store::Sha256& sha) {
    return sha.result().toHex();
}

// What a plain program does to add a file to a register file and save it out again, through the
// sqlite3 C API: reads the file a chunk at a time, hashing it as it goes, writes the attachment's
// row and its chunk rows in one transaction (statements kept prepared, the chunks bound without a
// copy) and its hash; then reads the chunks back one by one, hashing them, writes them to the
// file, and checks the hash against the one stored. The file's own triggers run as they run for
// the program (they are the file's), unless they are switched off.
void plainFileAttachment(sqlite3* db, const QString& file, const QString& out) {
    using bench::check;
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    const qint64 size = in.size();
    QByteArray chunk(store::AttachmentStore::ChunkBytes, Qt::Uninitialized);
    store::Sha256 sha;
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    // The trail's entries the file's triggers write for the rows are sealed in the same
    // transaction, as the program seals its own: the same result in the file.
    bench::RawTrailSeal seal(db, "bench", "traceability_bench (plain sqlite3)");
    seal.begin();
    sqlite3_stmt* row =
        prepared(db,
                 "INSERT INTO attachments (itemid, name, size, type, sha256, addedat, "
                 "addedby) VALUES (1, 'big.pdf', ?, 'application/pdf', '', "
                 "'2027-01-03T06:00:00', 'bench')");
    sqlite3_bind_int64(row, 1, size);
    check(sqlite3_step(row), db);
    sqlite3_finalize(row);
    const qint64 id = sqlite3_last_insert_rowid(db);
    sqlite3_stmt* insert =
        prepared(db, "INSERT INTO attachmentchunks (attachmentid, seq, bytes) VALUES (?, ?, ?)");
    for (int seq = 0;; ++seq) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n <= 0) break;
        sha.add(QByteArrayView(chunk.constData(), n));
        sqlite3_bind_int64(insert, 1, id);
        sqlite3_bind_int(insert, 2, seq);
        sqlite3_bind_blob(insert, 3, chunk.constData(), int(n), SQLITE_STATIC);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const QByteArray stored = hexSha(sha);
    sqlite3_stmt* hash = prepared(db, "UPDATE attachments SET sha256 = ? WHERE id = ?");
    sqlite3_bind_text(hash, 1, stored.constData(), int(stored.size()), SQLITE_STATIC);
    sqlite3_bind_int64(hash, 2, id);
    check(sqlite3_step(hash), db);
    sqlite3_finalize(hash);
    seal.seal();
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);

    sqlite3_stmt* read =
        prepared(db, "SELECT bytes FROM attachmentchunks WHERE attachmentid = ? AND seq = ?");
    QFile to(out);
    to.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    store::Sha256 back;
    for (int seq = 0;; ++seq) {
        sqlite3_bind_int64(read, 1, id);
        sqlite3_bind_int(read, 2, seq);
        if (sqlite3_step(read) != SQLITE_ROW) break;
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(read, 0));
        const int n = sqlite3_column_bytes(read, 0);
        back.add(QByteArrayView(bytes, n));
        to.write(bytes, n);
        sqlite3_reset(read);
    }
    sqlite3_finalize(read);
    to.close();
    if (hexSha(back) != stored) std::fprintf(stderr, "plain: the bytes read back differ\n");
}

// The same through libpq: the bytes sent and read back in binary, one chunk a statement (a
// statement's whole result comes at once), statements kept prepared.
void plainServerAttachment(PGconn* conn, const QString& file, const QString& out) {
    auto run = [conn](const char* name, std::initializer_list<QByteArrayView> values,
                      bool binaryLast = false, bool binaryResult = false) {
        std::vector<const char*> v;
        std::vector<int> lengths, formats;
        for (QByteArrayView value : values) {
            v.push_back(value.data());
            lengths.push_back(int(value.size()));
            formats.push_back(0);
        }
        if (binaryLast) formats.back() = 1;
        PGresult* r = PQexecPrepared(conn, name, int(v.size()), v.data(), lengths.data(),
                                     formats.data(), binaryResult ? 1 : 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            std::fprintf(stderr, "plain: %s", PQerrorMessage(conn));
        return r;
    };
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    const QByteArray size = QByteArray::number(in.size());
    QByteArray chunk(store::AttachmentStore::ChunkBytes, Qt::Uninitialized);
    store::Sha256 sha;
    PQclear(PQexec(conn, "BEGIN"));
    PGresult* r = run("row", {size});
    const QByteArray id = PQgetvalue(r, 0, 0);
    PQclear(r);
    for (int seq = 0;; ++seq) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n <= 0) break;
        sha.add(QByteArrayView(chunk.constData(), n));
        PQclear(run("chunk", {id, QByteArray::number(seq), QByteArrayView(chunk.constData(), n)},
                    true));
    }
    const QByteArray stored = hexSha(sha);
    PQclear(run("hash", {stored, id}));
    PQclear(PQexec(conn, "COMMIT"));

    QFile to(out);
    to.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    store::Sha256 back;
    for (int seq = 0;; ++seq) {
        PGresult* c = run("read", {id, QByteArray::number(seq)}, false, true);
        const bool found = PQntuples(c) == 1;
        if (found) {
            const int n = PQgetlength(c, 0, 0);
            back.add(QByteArrayView(PQgetvalue(c, 0, 0), n));
            to.write(PQgetvalue(c, 0, 0), n);
        }
        PQclear(c);
        if (!found) break;
    }
    to.close();
    if (hexSha(back) != stored) std::fprintf(stderr, "plain: the bytes read back differ\n");
}

void preparePlainServer(PGconn* conn) {
    const char* statements[][2] = {
        {"row",
         "INSERT INTO attachments (itemid, name, size, type, sha256, addedat, addedby) VALUES (1, "
         "'big.pdf', $1, 'application/pdf', '', '2027-01-03T06:00:00', 'bench') RETURNING id"},
        {"chunk", "INSERT INTO attachmentchunks (attachmentid, seq, bytes) VALUES ($1, $2, $3)"},
        {"hash", "UPDATE attachments SET sha256 = $1 WHERE id = $2"},
        {"read", "SELECT bytes FROM attachmentchunks WHERE attachmentid = $1 AND seq = $2"},
    };
    for (const auto& [name, sql] : statements) PQclear(PQprepare(conn, name, sql, 0, nullptr));
}

// The engine's own write of the file's bytes alone: the chunk rows in one transaction, statement
// kept prepared (the anchor of the first measurements).
void engineWriteFile(sqlite3* db, const QString& file) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "INSERT INTO attachments (itemid, name, size, sha256) VALUES (1, 'raw', 0, '')",
                 nullptr, nullptr, nullptr);
    const qint64 id = sqlite3_last_insert_rowid(db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO attachmentchunks (attachmentid, seq, bytes) VALUES (?, ?, ?)",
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
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void engineWriteServer(PGconn* conn, const QString& file) {
    PQclear(PQexec(conn, "BEGIN"));
    PGresult* r =
        PQexec(conn,
               "INSERT INTO attachments (itemid, name, size, sha256) VALUES (1, 'raw', 0, "
               "'') RETURNING id");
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
        PQclear(PQexecPrepared(conn, "chunk", 3, values, lengths, formats, 0));
    }
    PQclear(PQexec(conn, "COMMIT"));
}

QString bigFile(const QString& scratch) {
    const QString file = scratch + "/big.pdf";
    if (QFileInfo::exists(file)) return file;
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    QRandomGenerator random(50);
    for (int i = 0; i < 50; ++i) {
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        f.write(block);
    }
    return file;
}

void programAttachment(store::Connection& db, const QString& file, const QString& out) {
    const qint64 id =
        store::AttachmentStore::add(db, 1, 0, file, "bench", QDateTime::currentDateTime());
    store::AttachmentStore::saveAs(db, id, out);
}

// How much of a time is the trail's: the program and the plain program run again on handles
// whose triggers are switched off (and, for the program, whose entries are not sealed).
void printAttachment(const char* where, const Side& program, const Side& plain, const Side& cp,
                     const Side& write, const Side* programBare, const Side* plainBare, int runs) {
    std::printf("%-8s 50 MB add + save out, medians of %d in turn (low-high):\n", where, runs);
    std::printf("  program %s\n  plain program doing the same %s  -> %.2fx\n",
                qPrintable(program.shown()), qPrintable(plain.shown()),
                program.median() / plain.median());
    std::printf("  cp %s + the engine's write of the chunks %s  -> %.2fx\n", qPrintable(cp.shown()),
                qPrintable(write.shown()), program.median() / (cp.median() + write.median()));
    if (programBare && plainBare)
        std::printf(
            "  without the trail: program %s, plain %s  -> %.2fx; the trail's part of the "
            "program's time %.0f%%\n",
            qPrintable(programBare->shown()), qPrintable(plainBare->shown()),
            programBare->median() / plainBare->median(),
            100.0 * (program.median() - programBare->median()) / program.median());
}

void peakMemory(const char* where, const QString& registerName, const QString& file,
                const QString& out) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {"--attach-once", registerName, file, out});
    child.waitForFinished(-1);
    const double peakMb = child.readAllStandardOutput().trimmed().toDouble() / 1024;
    std::printf("%-8s 50 MB add + save out  peak memory of the process %.1f MB (%.2fx the file)\n",
                where, peakMb, peakMb * 1024 * 1024 / double(AttachmentBytes));
}

constexpr int AttachmentRuns = 5;

// On a register file: each run starts from a fresh copy of a register holding one item.
void fileAttachmentFigures(const QString& scratch) {
    const QString file = bigFile(scratch), out = scratch + "/out.pdf";
    const QString base = scratch + "/attach-base.mdb", run = scratch + "/attach-run.mdb";
    store::DatabaseFile::create(base);
    store::RegisterOpener::open(base).execute("INSERT INTO itemtable (item) VALUES ('STD-1')");
    std::optional<store::Connection> db;
    sqlite3* raw = nullptr;
    auto fresh = [&] {
        db.reset();
        if (raw) sqlite3_close(raw);
        raw = nullptr;
        QFile::remove(run);
        QFile::remove(out);
        QFile::copy(base, run);
    };
    auto program = [&](bool trail) {
        fresh();
        db.emplace(store::RegisterOpener::open(run));
        if (!trail) {
            db->file()->setTriggers(false);
            db->file()->setWitness(nullptr);
        }
    };
    auto plain = [&](bool trail) {
        fresh();
        raw = bench::openAsAProgram(run);
        if (!trail) sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    };
    Side withTrail{"program", [&] { program(true); }, [&] { programAttachment(*db, file, out); }};
    Side plainSide{"plain", [&] { plain(true); }, [&] { plainFileAttachment(raw, file, out); }};
    Side cp{"cp", [&] { QFile::remove(out); }, [&] { QProcess::execute("cp", {file, out}); }};
    Side write{"write", [&] { plain(true); }, [&] { engineWriteFile(raw, file); }};
    Side bare{"program, no trail", [&] { program(false); },
              [&] { programAttachment(*db, file, out); }};
    Side plainBare{"plain, no trail", [&] { plain(false); },
                   [&] { plainFileAttachment(raw, file, out); }};
    inTurn(AttachmentRuns, {&withTrail, &plainSide, &cp, &write, &bare, &plainBare});
    fresh();
    printAttachment("file", withTrail, plainSide, cp, write, &bare, &plainBare, AttachmentRuns);
    peakMemory("file", run, file, out);
    QFile::remove(run);
    QFile::remove(out);
}

// On a server: each run starts from a fresh database copied from one holding one item.
void serverAttachmentFigures(const QByteArray& maintenance, const QString& scratch) {
    const QString file = bigFile(scratch), out = scratch + "/out.pdf";
    auto admin = [&](const QByteArray& sql) {
        PGconn* c = PQconnectdb(maintenance.constData());
        PQclear(PQexec(c, sql.constData()));
        PQfinish(c);
    };
    admin("DROP DATABASE IF EXISTS ostrel_attach_run");
    admin("DROP DATABASE IF EXISTS ostrel_attach_base");
    admin("CREATE DATABASE ostrel_attach_base");
    const QString base = test::TestServer::registerName(maintenance, "ostrel_attach_base");
    store::DatabaseFile::create(base);
    store::RegisterOpener::open(base).execute("INSERT INTO itemtable (item) VALUES ('STD-1')");
    const QString run = test::TestServer::registerName(maintenance, "ostrel_attach_run");
    const QByteArray runInfo = maintenance + " dbname=ostrel_attach_run";
    std::optional<store::Connection> db;
    PGconn* raw = nullptr;
    auto fresh = [&] {
        db.reset();
        if (raw) PQfinish(raw);
        raw = nullptr;
        QFile::remove(out);
        admin("DROP DATABASE IF EXISTS ostrel_attach_run");
        admin("CREATE DATABASE ostrel_attach_run TEMPLATE ostrel_attach_base");
    };
    // Without the trail: the session fires no trigger of the register's (the maintenance
    // database's user is the cluster's superuser).
    const char* const NoTriggers = "SET session_replication_role = replica";
    auto program = [&](bool trail) {
        fresh();
        db.emplace(store::RegisterOpener::open(run));
        if (!trail) db->executeScript(NoTriggers);
    };
    auto plain = [&](bool trail) {
        fresh();
        raw = PQconnectdb(runInfo.constData());
        if (!trail) PQclear(PQexec(raw, NoTriggers));
        preparePlainServer(raw);
    };
    Side withTrail{"program", [&] { program(true); }, [&] { programAttachment(*db, file, out); }};
    Side plainSide{"plain", [&] { plain(true); }, [&] { plainServerAttachment(raw, file, out); }};
    Side cp{"cp", [&] { QFile::remove(out); }, [&] { QProcess::execute("cp", {file, out}); }};
    Side write{"write", [&] { plain(true); }, [&] { engineWriteServer(raw, file); }};
    Side bare{"program, no trail", [&] { program(false); },
              [&] { programAttachment(*db, file, out); }};
    Side plainBare{"plain, no trail", [&] { plain(false); },
                   [&] { plainServerAttachment(raw, file, out); }};
    inTurn(AttachmentRuns, {&withTrail, &plainSide, &cp, &write, &bare, &plainBare});
    fresh();
    printAttachment("server", withTrail, plainSide, cp, write, &bare, &plainBare, AttachmentRuns);
    peakMemory("server", run, file, out);
    admin("DROP DATABASE IF EXISTS ostrel_attach_run");
    admin("DROP DATABASE IF EXISTS ostrel_attach_base");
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
    Side without{"none", nullptr, [&] { store::RegisterOpener::open(names[0]); }};
    Side with{"200", nullptr, [&] { store::RegisterOpener::open(names[1]); }};
    inTurn(21, {&without, &with});
    std::printf("file     opening: no attachments %s, 200 attachments (100 MB) %s  %.2fx\n",
                qPrintable(without.shown()), qPrintable(with.shown()),
                with.median() / without.median());
}

}  // namespace

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(
            argc, argv, "traceability_bench [--only impact|attachment|opening] [CONNINFO]"))
        return 0;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--attach-once" || args.value(0) == "--attach-once-bare")
        return attachOnce(args[1], args[2], args[3], args[0].endsWith("bare"));
    QString only;
    if (args.value(0) == "--only") {
        only = args.value(1);
        args = args.mid(2);
    }
    auto wanted = [&only](const char* figures) { return only.isEmpty() || only == figures; };
    QTemporaryDir scratch(QDir::tempPath() + "/ostrel-traceability-bench-XXXXXX");
    const QByteArray maintenance = args.value(0).toUtf8();
    if (wanted("impact")) {
        const QString file = scratch.filePath("impact.mdb");
        store::DatabaseFile::create(file);
        store::Connection db = store::RegisterOpener::open(file);
        const Filled f = fill(db);
        RawSqlite raw(file);
        impactFigures("file", db, raw, f);
    }
    if (wanted("impact") && !maintenance.isEmpty()) {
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
    }
    if (wanted("attachment")) {
        fileAttachmentFigures(scratch.path());
        if (!maintenance.isEmpty()) serverAttachmentFigures(maintenance, scratch.path());
    }
    if (wanted("opening")) openingFigures(scratch.path());
    return 0;
}
