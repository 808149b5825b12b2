// audit_bench FOLDER [ACTIONS] [ENTRIES]: what the audit trail costs a register file.
// 1. Do Action, an Update of an item and a grid cell written, on a register of ACTIONS scheduled
//    actions (1,000,000 by default), through a handle that keeps the trail beside one whose
//    triggers and context are off (the same register without the trail), in turn.
// 2. The trail's growth for a day's work: 500 Do Actions and 200 edits.
// 3. Verify over a trail of ENTRIES entries (5,000,000 by default) beside sha256sum over the
//    same number of bytes plus one read of every table through the sqlite3 C API; the process's
//    peak memory before and after.
// The registers are written into FOLDER the first time and kept for later runs.

#include <sqlite3.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <cstdio>

#include "bench/BenchHelp.h"
#include "bench/BenchSupport.h"
#include "store/audit/AuditVerify.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/layout/RegisterOpener.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"

using namespace ostrel;
using bench::check;

namespace {

constexpr int Items = 1000;

long peakKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void exec(sqlite3* db, const char* sql) {
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

// Items and `actions` scheduled actions written as another program writes them (the file's
// triggers enter every row in the trail), then `updates` passes over every action's results.
void fill(const QString& path, int actions, int updates) {
    sqlite3* db = bench::openForFilling(path);
    sqlite3_stmt* item = nullptr;
    check(sqlite3_prepare_v2(db, "insert into itemtable (item, description) values (?, ?)", -1,
                             &item, nullptr),
          db);
    for (int i = 0; i < Items; ++i) {
        const QByteArray name = "ITEM-" + QByteArray::number(i);
        sqlite3_bind_text(item, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 2, "Pressure gauge", -1, SQLITE_STATIC);
        check(sqlite3_step(item), db);
        sqlite3_reset(item);
    }
    sqlite3_finalize(item);
    sqlite3_stmt* action = nullptr;
    check(sqlite3_prepare_v2(db,
                             "insert into ostreltable (item, actionreqd, method, period, "
                             "operative, lastdate, nextdate, results, notes) values (?, "
                             "'Calibrate', 'Bench test', 'Monthly', 'Jones', '2026-01-10', "
                             "'2026-02-09', 'Within tolerance', 'Annual check')",
                             -1, &action, nullptr),
          db);
    for (int i = 0; i < actions; ++i) {
        const QByteArray name = "ITEM-" + QByteArray::number(i % Items);
        sqlite3_bind_text(action, 1, name.constData(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(action), db);
        sqlite3_reset(action);
    }
    sqlite3_finalize(action);
    for (int pass = 0; pass < updates; ++pass)
        exec(db, QStringLiteral("update ostreltable set results = 'Pass %1'")
                     .arg(pass)
                     .toUtf8()
                     .constData());
    exec(db, "commit");
    sqlite3_close(db);
}

// A register kept in the folder; the first opening seals what the filling left unsealed.
QString registerOf(const QString& folder, const QString& name, int actions, int updates) {
    const QString path = QDir(folder).filePath(name);
    if (QFile::exists(path)) return path;
    QElapsedTimer timer;
    timer.start();
    fill(path, actions, updates);
    std::printf("wrote %s: %d actions, %d passes, %.1f s\n", qPrintable(path), actions, updates,
                timer.nsecsElapsed() / 1e9);
    timer.restart();
    store::RegisterOpener::open(path);
    std::printf("sealed its trail at the first opening: %.1f s\n", timer.nsecsElapsed() / 1e9);
    return path;
}

void doAction(store::Connection& db, qint64 action, int n) {
    db.transaction([&] {
        db.execute(
            "insert into historytable (item, actionreqd, \"date\", operative, results) "
            "values (?, 'Calibrate', '2026-03-10', 'Jones', ?)",
            {QStringLiteral("ITEM-%1").arg(action % Items), QStringLiteral("Run %1").arg(n)});
        db.execute(
            "update ostreltable set lastdate = '2026-03-10', nextdate = '2026-04-09', "
            "results = ? where id = ?",
            {QStringLiteral("Run %1").arg(n), action});
    });
}

void itemUpdate(store::Connection& db, qint64 item, int n) {
    db.execute("update itemtable set description = ? where id = ?",
               {QStringLiteral("Gauge, edit %1").arg(n), item});
}

void cellWritten(store::Connection& db, qint64 action, int n) {
    db.execute("update ostreltable set notes = ? where id = ?",
               {QStringLiteral("Note %1").arg(n), action});
}

void writes(const QString& path, int actions) {
    store::Connection trail = store::RegisterOpener::open(path);
    store::Connection plain = store::RegisterOpener::open(path);
    plain.file()->setTriggers(false);
    plain.file()->setWitness(nullptr);
    QRandomGenerator random(25);
    int n = 0;
    constexpr int Runs = 41;
    auto pair = [&](const char* what, auto op, int rows) {
        const auto [with, without] = bench::pairedMedianMs(
            Runs, nullptr, [&] { op(trail, 1 + random.bounded(rows), ++n); }, nullptr,
            [&] { op(plain, 1 + random.bounded(rows), ++n); });
        std::printf("%-22s with the trail %7.3f ms, without %7.3f ms: %.2fx\n", what, with, without,
                    with / without);
    };
    pair("Do Action", doAction, actions);
    pair("Update of an item", itemUpdate, Items);
    pair("grid cell written", cellWritten, actions);

    // A day's work: 500 Do Actions and 200 edits (items and cells, half each).
    auto scalar = [&](const char* sql) {
        auto s = trail.prepare(QString::fromLatin1(sql));
        s->step();
        return s->int64(0);
    };
    const qint64 lastEntry = scalar("select max(id) from audittrail");
    const qint64 pagesBefore = scalar("pragma page_count");
    for (int i = 0; i < 500; ++i) doAction(trail, 1 + random.bounded(actions), ++n);
    for (int i = 0; i < 100; ++i) itemUpdate(trail, 1 + random.bounded(Items), ++n);
    for (int i = 0; i < 100; ++i) cellWritten(trail, 1 + random.bounded(actions), ++n);
    auto entries = trail.prepare(
        "select count(*), sum(length(at) + length(tablename) + 8 + length(op) + length(before) "
        "+ length(after) + length(who) + length(through) + length(digest) + length(hash)) from "
        "audittrail where id > ?");
    entries->bind(1, lastEntry);
    entries->step();
    std::printf(
        "a day's work (500 Do Actions, 200 edits): %lld entries, %lld bytes of entries, "
        "the file %lld bytes larger (history rows included)\n",
        entries->int64(0), entries->int64(1),
        (scalar("pragma page_count") - pagesBefore) * scalar("pragma page_size"));
}

// One read of every table of the register, every column of every row, as a plain program would.
double readTables(const QString& path) {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    for (const store::TableDef& t : store::Schema::tables()) {
        if (!store::AuditTables::isAudited(t.name)) continue;
        sqlite3_stmt* read = nullptr;
        check(sqlite3_prepare_v2(db, ("select * from \"" + t.name + "\"").toUtf8().constData(), -1,
                                 &read, nullptr),
              db);
        while (sqlite3_step(read) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(read); ++c) {
                sqlite3_column_text(read, c);
                bytes += sqlite3_column_bytes(read, c);
            }
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("one read of the tables: %lld bytes\n", bytes);
    return ms;
}

void verify(const QString& folder, int entries) {
    const int rows = entries / 5;
    const QString path = registerOf(folder, QStringLiteral("audit%1.mdb").arg(entries), rows, 4);
    store::Connection db = store::RegisterOpener::open(path);
    auto size = db.prepare(
        "select count(*), sum(length(at) + length(tablename) + 8 + length(op) + length(before) + "
        "length(after) + length(who) + length(through) + length(digest) + length(hash)) from "
        "audittrail");
    size->step();
    const qint64 count = size->int64(0), bytes = size->int64(1);
    size.reset();
    const long before = peakKib();
    QElapsedTimer timer;
    timer.start();
    const auto found = store::AuditVerify::run(db);
    const double verifyMs = timer.nsecsElapsed() / 1e6;
    const long after = peakKib();

    const QString blob = QDir(folder).filePath("trail-bytes");
    {
        QFile f(blob);
        f.open(QIODevice::WriteOnly);
        const QByteArray chunk(1 << 20, 'x');
        for (qint64 left = bytes; left > 0; left -= chunk.size())
            f.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
    }
    QProcess sha;
    timer.restart();
    sha.start("sha256sum", {blob});
    sha.waitForFinished(-1);
    const double shaMs = timer.nsecsElapsed() / 1e6;
    QFile::remove(blob);
    const double readMs = readTables(path);
    std::printf(
        "verify: %lld entries (%lld bytes), %s, %.0f ms; sha256sum over as many bytes "
        "%.0f ms + one read of the tables %.0f ms: %.2fx\n",
        count, bytes, found.sound() ? "sound" : "NOT sound", verifyMs, shaMs, readMs,
        verifyMs / (shaMs + readMs));
    std::printf("peak memory: %ld KiB before verify, %ld KiB after\n", before, after);
}

}  // namespace

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(argc, argv, "audit_bench FOLDER [ACTIONS] [ENTRIES]")) return 0;
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: audit_bench FOLDER [ACTIONS] [ENTRIES]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int actions = argc > 2 ? std::atoi(argv[2]) : 1000000;
    const int entries = argc > 3 ? std::atoi(argv[3]) : 5000000;
    QDir().mkpath(folder);
    writes(registerOf(folder, QStringLiteral("actions%1.mdb").arg(actions), actions, 0), actions);
    verify(folder, entries);
    return 0;
}
