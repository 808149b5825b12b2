// Repair of a register with one damaged page: a copy of the given register, one leaf page in the
// middle of ostreltable overwritten, then the whole repair (check, salvage, files moved) timed,
// with what it recovered of each table beside what the register held. The sound register's
// repair (check, backup, rebuild) is timed on a second copy for comparison.
//
//     build-rel/bench/repair_bench /tmp/large.mdb [/tmp/repair-bench]

#include <sqlite3.h>
#include "bench/BenchHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "store/repair/Repair.h"
#include "store/schema/Schema.h"

using namespace ostrel;

namespace {

// Takes the three result codes that mean success, so one helper serves opening, preparing and
// stepping alike. Any other code prints the message and ends the process with status 1, so callers
// go on without testing anything.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", db ? sqlite3_errmsg(db) : "open failed");
        std::exit(1);
    }
}

qint64 scalar(sqlite3* db, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), db);
    check(sqlite3_step(st), db);
    const qint64 v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// The order is that of Schema::tables(), so the results for two registers can be matched by index,
// as main does for before and after.
std::vector<std::pair<QString, qint64>> counts(const QString& path) {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    std::vector<std::pair<QString, qint64>> found;
    for (const auto& t : store::Schema::tables())
        found.emplace_back(t.name, scalar(db, QString("select count(*) from \"%1\"").arg(t.name)));
    sqlite3_close(db);
    return found;
}

// Overwrites the leaf page in the middle of ostreltable's b-tree; gives its number of rows.
qint64 damageOnePage(const QString& path) {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    const qint64 pageSize = scalar(db, "pragma page_size");
    // dbstat is a virtual table that SQLite has only when built with it; without it the prepare
    // fails and check ends the run.
    const qint64 leaves =
        scalar(db, "select count(*) from dbstat where name = 'ostreltable' and pagetype = 'leaf'");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "select pageno, ncell from dbstat where name = 'ostreltable' and "
                             "pagetype = 'leaf' order by path limit 1 offset ?1",
                             -1, &st, nullptr),
          db);
    // The offset counts from zero: with 9 leaves it is 4, the fifth leaf; with a single leaf it is
    // 0.
    sqlite3_bind_int64(st, 1, leaves / 2);
    check(sqlite3_step(st), db);
    const qint64 page = sqlite3_column_int64(st, 0);
    const qint64 cells = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile f(path);
    // SQLite numbers pages from 1, so page 3 of 4096-byte pages starts at byte 8192.
    if (!f.open(QIODevice::ReadWrite) || !f.seek((page - 1) * pageSize)) std::exit(1);
    QByteArray garbage(int(pageSize), '\0');
    // The bytes run 11, 48, 85 and so on. A b-tree page starts with a type byte of 2, 5, 10 or 13,
    // so the leading 11 cannot pass for one.
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 37 + 11) & 0xff);
    f.write(garbage);
    std::printf("overwrote page %lld of %lld-byte pages: %lld rows of ostreltable\n", page,
                pageSize, cells);
    return cells;
}

}  // namespace

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(argc, argv, "repair_bench FILE [WORK-FOLDER]")) return 0;
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: repair_bench REGISTER [WORK-FOLDER]\n");
        return 2;
    }
    const QString source = argv[1];
    const QString work = argc > 2 ? argv[2] : QDir::tempPath() + "/repair-bench";
    // The folder is deleted with all it holds, because QFile::copy does not overwrite an existing
    // file.
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    const QString path = work + "/ostrel.mdb";
    const auto before = counts(source);

    QFile::copy(source, path);
    QElapsedTimer timer;
    timer.start();
    const auto sound = store::Repair::run(path);
    std::printf("sound register: repair (check, backup, rebuild) %.1f s, %s\n",
                timer.elapsed() / 1000.0, sound.empty() ? "no errors" : "errors!");
    // Clears away whatever the first repair left, so that the second starts from a fresh copy
    // alone.
    QDir(work).removeRecursively();
    QDir().mkpath(work);

    QFile::copy(source, path);
    const qint64 onPage = damageOnePage(path);
    // Restarted only now, so that neither the copying nor the search for the page counts as repair
    // time.
    timer.restart();
    const auto found = store::Repair::run(path);
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("damaged register: repair (check, salvage) %.1f s\n", seconds);
    for (const auto& e : found)
        std::printf("  %d %s\n", e.number, e.description.toUtf8().constData());
    const auto after = counts(path);
    std::printf("%-16s %10s %10s %10s\n", "table", "held", "recovered", "lost");
    // Held 1000 and recovered 960 prints 40 lost; for ostreltable, compare that with the rows on
    // the damaged page printed below.
    for (std::size_t i = 0; i < before.size(); ++i)
        std::printf("%-16s %10lld %10lld %10lld\n", before[i].first.toUtf8().constData(),
                    before[i].second, after[i].second, before[i].second - after[i].second);
    std::printf("rows on the damaged page: %lld\n", onPage);
    QDir(work).removeRecursively();
    return 0;
}
