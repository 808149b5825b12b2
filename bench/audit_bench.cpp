// audit_bench FOLDER [ACTIONS] [ENTRIES] [--register FILE] [--server CONNINFO] [--no-file]
//             [--no-verify]: what the audit trail costs.
// 1. Do Action, an Update of an item and a grid cell written, as the forms write them (RowWriter,
//    written only over the row as read), on a register of ACTIONS scheduled actions (1,000,000
//    by default; or on FILE, a make_register register), through a handle that keeps the trail
//    beside the same write on a copy of the register whose audit triggers are dropped (its
//    other triggers and rules kept; no witness on its handle): the same register without the
//    trail, in turn. With --server, the same on two registers of ACTIONS actions on the server
//    CONNINFO names (scripts/pg-cluster.sh), one of them with its audit triggers off.
// 2. The trail's growth for a day's work: 500 Do Actions and 200 edits.
// 3. Verify over a trail of ENTRIES entries (5,000,000 by default) beside sha256sum over the
//    same number of bytes plus one read of every table through the sqlite3 C API; the process's
//    peak memory before and after.
// The registers are written into FOLDER the first time and kept for later runs.

#include <libpq-fe.h>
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
#include "bench/BenchServer.h"
#include "bench/BenchSupport.h"
#include "store/audit/AuditVerify.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"
#include "store/writing/RowWriter.h"
#include "tests/support/registers/TestServer.h"

using namespace ostrel;
using bench::check;
using bench::run;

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

// A row as a form has read it: every field of the table but its key.
store::RowWriter::Values rowAsRead(store::Connection& db, const store::TableDef& table,
                                   qint64 row) {
    QStringList names;
    for (const store::FieldDef& f : table.fields) names << '"' + f.name + '"';
    auto read = db.prepare(
        QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"id\" = ?").arg(names.join(", "), table.name));
    read->bind(1, row);
    store::RowWriter::Values values;
    if (!read->step()) return values;
    for (int c = 0; c < int(table.fields.size()); ++c)
        values.emplace_back(table.fields[std::size_t(c)].name, read->value(c));
    return values;
}

QVariant valueOf(const store::RowWriter::Values& row, const char* name) {
    for (const auto& [field, value] : row)
        if (field == QLatin1String(name)) return value;
    return {};
}

const store::TableDef& tableOf(const char* name) {
    return *store::Schema::table(QLatin1String(name));
}

// The three writes as the forms make them (RowWriter, written only over the row as read), each on
// a row read beforehand.
struct Write {
    qint64 row = 0;
    store::RowWriter::Values asRead;
};

void doAction(store::Connection& db, const Write& w, int n) {
    const QString results = QStringLiteral("Run %1").arg(n);
    db.transaction([&] {
        store::RowWriter::insert(db, tableOf("historytable"),
                                 {{"item", valueOf(w.asRead, "item")},
                                  {"date", QStringLiteral("2026-03-10")},
                                  {"results", results},
                                  {"actionreqd", valueOf(w.asRead, "actionreqd")},
                                  {"notes", QString()},
                                  {"operative", QStringLiteral("Jones")}});
        const auto outcome =
            store::RowWriter::updateUnchanged(db, tableOf("ostreltable"), w.row,
                                              {{"lastdate", QStringLiteral("2026-03-10")},
                                               {"nextdate", QStringLiteral("2026-04-09")},
                                               {"results", results},
                                               {"notes", QString()},
                                               {"opertemp", QStringLiteral("Jones")}},
                                              w.asRead);
        if (outcome != store::RowWriter::Outcome::Written) std::exit(3);
    });
}

void itemUpdate(store::Connection& db, const Write& w, int n) {
    if (store::RowWriter::updateUnchanged(
            db, tableOf("itemtable"), w.row,
            {{"description", QStringLiteral("Gauge, edit %1").arg(n)}},
            w.asRead) != store::RowWriter::Outcome::Written)
        std::exit(3);
}

void cellWritten(store::Connection& db, const Write& w, int n) {
    if (store::RowWriter::updateUnchanged(db, tableOf("ostreltable"), w.row,
                                          {{"notes", QStringLiteral("Note %1").arg(n)}},
                                          w.asRead) != store::RowWriter::Outcome::Written)
        std::exit(3);
}

qint64 scalar(store::Connection& db, const QString& sql) {
    auto s = db.prepare(sql);
    return s->step() ? s->int64(0) : 0;
}

// Each write through the handle that keeps the trail beside the same write on a register without
// it, in turn, on rows picked at random and read (untimed) as the form reads them.
void writes(const char* where, store::Connection& trail, store::Connection& plain) {
    const qint64 actions = scalar(trail, "select max(id) from ostreltable");
    const qint64 items = scalar(trail, "select max(id) from itemtable");
    QRandomGenerator random(25);
    // Values no earlier run wrote, so that every write changes its row.
    int n = int(scalar(trail, "select max(id) from audittrail"));
    constexpr int Runs = 41;
    Write a, b;
    auto pick = [&](store::Connection& db, const char* table, qint64 rows, Write& w) {
        do {
            w.row = 1 + qint64(random.bounded(quint64(rows)));
            w.asRead = rowAsRead(db, tableOf(table), w.row);
        } while (w.asRead.empty());
    };
    auto pair = [&](const char* what, auto op, const char* table, qint64 rows) {
        const auto [with, without] = bench::pairedMedianMs(
            Runs, [&] { pick(trail, table, rows, a); }, [&] { op(trail, a, ++n); },
            [&] { pick(plain, table, rows, b); }, [&] { op(plain, b, ++n); });
        std::printf("%-16s %-18s with the trail %7.3f ms, without %7.3f ms: %.2fx\n", where, what,
                    with, without, with / without);
    };
    pair("Do Action", doAction, "ostreltable", actions);
    pair("Update of an item", itemUpdate, "itemtable", items);
    pair("grid cell written", cellWritten, "ostreltable", actions);
}

// A day's work, 500 Do Actions and 200 edits (items and cells, half each): the trail's growth.
void day(store::Connection& trail, bool file) {
    const qint64 actions = scalar(trail, "select max(id) from ostreltable");
    const qint64 items = scalar(trail, "select max(id) from itemtable");
    QRandomGenerator random(26);
    int n = int(scalar(trail, "select max(id) from audittrail")) + 1000000;
    auto write = [&](auto op, const char* table, qint64 rows) {
        Write w;
        do {
            w.row = 1 + qint64(random.bounded(quint64(rows)));
            w.asRead = rowAsRead(trail, tableOf(table), w.row);
        } while (w.asRead.empty());
        op(trail, w, ++n);
    };
    const qint64 lastEntry = scalar(trail, "select max(id) from audittrail");
    const QString size = file ? "pragma page_count" : "select pg_total_relation_size('audittrail')";
    const qint64 before = scalar(trail, size);
    for (int i = 0; i < 500; ++i) write(doAction, "ostreltable", actions);
    for (int i = 0; i < 100; ++i) write(itemUpdate, "itemtable", items);
    for (int i = 0; i < 100; ++i) write(cellWritten, "ostreltable", actions);
    auto entries = trail.prepare(
        "select count(*), sum(length(at) + length(tablename) + 8 + length(op) + length(before) "
        "+ length(after) + length(who) + length(through) + length(digest) + length(hash)) from "
        "audittrail where id > ?");
    entries->bind(1, lastEntry);
    entries->step();
    const qint64 grown = file ? (scalar(trail, size) - before) * scalar(trail, "pragma page_size")
                              : scalar(trail, size) - before;
    std::printf(
        "a day's work (500 Do Actions, 200 edits): %lld entries, %lld bytes of entries; %s "
        "%lld bytes larger\n",
        entries->int64(0), entries->int64(1),
        file ? "the file (history rows included)" : "the trail's table and index", grown);
}

// The register file's audit triggers taken out of a copy of it, whose handle opened before: the
// same register, its other rules and triggers as they are, without the trail.
void dropTrail(const QString& path) {
    store::Connection db = store::RegisterOpener::open(path);
    auto names = db.prepare(
        "select name from sqlite_master where type = 'trigger' and (name like '%\\_audit%' "
        "escape '\\' or name like 'audittrail\\_%' escape '\\')");
    QStringList dropped;
    while (names->step()) dropped << names->value(0).toString();
    names.reset();
    for (const QString& t : dropped) db.executeScript("drop trigger \"" + t + "\"");
}

void fileWrites(const QString& path) {
    store::Connection trail = store::RegisterOpener::open(path);  // seals what was left
    const QString copy = path + ".without";
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) std::exit(1);
    {
        store::Connection plain = store::RegisterOpener::open(copy);
        plain.file()->setWitness(nullptr);
        dropTrail(copy);
        writes("file", trail, plain);
        // The register's triggers alone, the program sealing nothing: what of the cost is the
        // entries' writing and what their sealing. (The entries it leaves are sealed as another
        // program's by the next write through `trail`.)
        store::Connection unsealed = store::RegisterOpener::open(path);
        unsealed.file()->setWitness(nullptr);
        writes("file, not sealed", unsealed, plain);
    }
    QFile::remove(copy);
    day(trail, true);
}

// ---- A register on a server: one keeping the trail, one whose audit triggers are off.

QByteArray auditTriggers(const char* state) {
    QByteArray sql;
    for (const store::TableDef& t : store::Schema::tables())
        if (store::AuditTables::isAudited(t.name))
            sql += "ALTER TABLE \"" + t.name.toUtf8() + "\" " + state + " TRIGGER \"" +
                   t.name.toUtf8() + "_audit\";";
    return sql;
}

// `items` items and `actions` scheduled actions, as server_bench fills them (its entries in the
// trail when the triggers are on).
QString serverRegister(const QByteArray& maintenance, const QString& database, int actions,
                       bool withTrail) {
    PGconn* admin = PQconnectdb(maintenance.constData());
    run(admin, "DROP DATABASE IF EXISTS " + database.toUtf8() + " WITH (FORCE)");
    run(admin, "CREATE DATABASE " + database.toUtf8());
    PQfinish(admin);
    const QString name = test::TestServer::registerName(maintenance, database);
    store::DatabaseFile::create(name);
    PGconn* conn = PQconnectdb((maintenance + " dbname=" + database.toUtf8()).constData());
    QElapsedTimer timer;
    timer.start();
    if (!withTrail) run(conn, auditTriggers("DISABLE"));
    run(conn,
        QStringLiteral("insert into itemtable (item, description) select 'EQ-' || "
                       "lpad(g::text, 6, '0'), 'Pressure gauge' from generate_series(1, %1) g")
            .arg(Items)
            .toUtf8());
    run(conn, QStringLiteral("insert into ostreltable (item, actionreqd, method, period, "
                             "operative, lastdate, nextdate, results, notes) select 'EQ-' || "
                             "lpad((1 + g % %1)::text, 6, '0'), 'Calibrate', 'Bench test', "
                             "'Monthly', 'Jones', '2026-01-10', '2026-02-09', 'Within tolerance', "
                             "'Annual check' from generate_series(1, %2) g")
                  .arg(Items)
                  .arg(actions)
                  .toUtf8());
    if (!withTrail) run(conn, auditTriggers("ENABLE"));
    run(conn, "ANALYZE");
    PQfinish(conn);
    std::printf("server register %s: %d actions%s, %.1f s\n", qPrintable(database), actions,
                withTrail ? " (and their entries)" : "", timer.nsecsElapsed() / 1e9);
    return name;
}

void serverWrites(const QByteArray& maintenance, int actions) {
    const QString with = serverRegister(maintenance, "ostrel_audit_with", actions, true);
    const QString without = serverRegister(maintenance, "ostrel_audit_without", actions, false);
    {
        store::Connection trail = store::RegisterOpener::open(with);
        store::Connection plain = store::RegisterOpener::open(without);
        PGconn* conn = PQconnectdb((maintenance + " dbname=ostrel_audit_without").constData());
        run(conn, auditTriggers("DISABLE"));
        writes("server", trail, plain);
        run(conn, auditTriggers("ENABLE"));
        PQfinish(conn);
        day(trail, false);
    }
    PGconn* admin = PQconnectdb(maintenance.constData());
    for (const char* d : {"ostrel_audit_with", "ostrel_audit_without"})
        run(admin, QByteArray("DROP DATABASE IF EXISTS ") + d + " WITH (FORCE)");
    PQfinish(admin);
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
    const char* const usage =
        "audit_bench FOLDER [ACTIONS] [ENTRIES] [--register FILE] [--server CONNINFO] "
        "[--no-file] [--no-verify]";
    if (ostrel::bench::answersHelp(argc, argv, usage)) return 0;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    auto option = [&](const QString& name) {
        const qsizetype at = args.indexOf(name);
        if (at < 0 || at + 1 >= args.size()) return QString();
        const QString value = args.at(at + 1);
        args.remove(at, 2);
        return value;
    };
    auto flag = [&](const QString& name) { return args.removeAll(name) > 0; };
    const QString given = option("--register");
    const QByteArray server = option("--server").toUtf8();
    const bool noFile = flag("--no-file"), noVerify = flag("--no-verify");
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    const QString folder = args.at(0);
    const int actions = args.size() > 1 ? args.at(1).toInt() : 1000000;
    const int entries = args.size() > 2 ? args.at(2).toInt() : 5000000;
    QDir().mkpath(folder);
    if (!noFile)
        fileWrites(
            given.isEmpty()
                ? registerOf(folder, QStringLiteral("actions%1.mdb").arg(actions), actions, 0)
                : given);
    if (!server.isEmpty()) serverWrites(server, actions);
    if (!noVerify) verify(folder, entries);
    return 0;
}
