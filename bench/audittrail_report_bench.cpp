// audittrail_report_bench FOLDER [ENTRIES]: the audit trail read for a window of days, as the
// Audit Trail window, its report and its export read it, on a trail of ENTRIES entries
// (3,000,000 by default) spread evenly over the year 2025, of four tables and five users.
// 1. One day (all tables; one table and one user), the window's first page of a month (the
//    register opened for it on both sides; the others on handles kept open), and a week's CSV
//    export: the program's side
//    (store::AuditWindow through reports::AuditTrailRows, and reports::AuditTrailExport) beside a
//    plain program reading the same rows and columns through one prepared sqlite3 statement on the
//    trail's index by time, in turn.
// 2. The same day read with the index left out (NOT INDEXED): what a window costs without it.
// 3. The process's peak memory before and after the whole year is read.
// The register is written into FOLDER the first time and kept for later runs.

#include <sqlite3.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "bench/BenchHelp.h"
#include "bench/BenchSupport.h"
#include "reports/AuditTrailExport.h"
#include "reports/rows/AuditTrailRows.h"
#include "reports/rows/RegisterReading.h"

using namespace ostrel;
using bench::check;

namespace {

const char* const Tables[] = {"ostreltable", "itemtable", "historytable", "grouptable"};
const char* const Users[] = {"anna@lab-1", "ben@lab-2", "carl@lab-3", "dora@lab-4", "eve@lab-5"};

long peakKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Entries as another program leaves them (unsealed; a handle that only reads never seals), each
// an update of two fields, at times of their own through 2025.
void fill(const QString& path, qint64 entries) {
    sqlite3* db = bench::openForFilling(path);
    sqlite3_stmt* add = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "insert into audittrail (at, tablename, rowkey, op, before, after, who, through) "
              "values (?, ?, ?, 'update', ?, ?, ?, 'Ostrel 1.0 (ostrel)')",
              -1, &add, nullptr),
          db);
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    const double step = 365.0 * 86400 * 1000 / double(entries);
    for (qint64 i = 0; i < entries; ++i) {
        const QByteArray at = start.addMSecs(qint64(i * step))
                                  .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"))
                                  .toLatin1();
        const QByteArray before = "{\"nextdate\":\"2025-03-01\",\"results\":\"Within tolerance " +
                                  QByteArray::number(i % 97) + "\"}";
        const QByteArray after =
            "{\"item\":\"ITEM-" + QByteArray::number(i % 1000) +
            "\",\"actionreqd\":\"Calibrate\",\"nextdate\":\"2025-04-01\",\"results\":\"Adjusted "
            "at 10 V\",\"notes\":\"\"}";
        sqlite3_bind_text(add, 1, at.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(add, 2, Tables[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_int64(add, 3, i % 100000 + 1);
        sqlite3_bind_text(add, 4, before.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(add, 5, after.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(add, 6, Users[(i / 7) % 5], -1, SQLITE_STATIC);
        check(sqlite3_step(add), db);
        sqlite3_reset(add);
    }
    sqlite3_finalize(add);
    check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The plain program: the statement the window's read makes, kept prepared, every column of
// every row read as the engine gives it.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* all = nullptr;
    sqlite3_stmt* filtered = nullptr;
    sqlite3_stmt* unindexed = nullptr;
    sqlite3_stmt* page = nullptr;
    explicit Raw(const QString& path) {
        db = bench::openAsAProgram(path, SQLITE_OPEN_READONLY);
        const QByteArray head =
            "select t.id, t.at, t.who, t.through, t.op, t.tablename, t.rowkey, t.before, t.after, "
            "(select r.reason from auditreasons r where r.entry = t.id) from audittrail t ";
        prepare(head + "where t.at >= ? and t.at < ? order by t.at, t.id", &all);
        prepare(head +
                    "where t.at >= ? and t.at < ? and +t.tablename = ? and +t.who = ? order by "
                    "t.at, t.id",
                &filtered);
        prepare(head + "not indexed where t.at >= ? and t.at < ? order by t.at, t.id", &unindexed);
        prepare(head + "where t.at >= ? and t.at < ? order by t.at, t.id limit 500", &page);
    }
    ~Raw() {
        for (sqlite3_stmt* s : {all, filtered, unindexed, page}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    void prepare(const QByteArray& sql, sqlite3_stmt** st) {
        check(sqlite3_prepare_v2(db, sql.constData(), -1, st, nullptr), db);
    }
    // Every row of the statement for those bounds; the bytes read.
    qint64 run(sqlite3_stmt* st, const char* from, const char* to, bool filters = false) {
        sqlite3_bind_text(st, 1, from, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, to, -1, SQLITE_STATIC);
        if (filters) {
            sqlite3_bind_text(st, 3, Tables[0], -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, Users[1], -1, SQLITE_STATIC);
        }
        qint64 bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 10; ++c) {
                sqlite3_column_text(st, c);
                bytes += sqlite3_column_bytes(st, c);
            }
        sqlite3_reset(st);
        return bytes;
    }
};

// The program's rows of a scope, on its handle kept open or on the register opened for them.
template <typename Register>
qint64 programRows(Register&& on, const reports::ReportScope& scope, qint64 limit = 0) {
    qint64 rows = 0;
    reports::AuditTrailRows::walk(
        on, scope, [&](const reports::ReportRow&, const store::AuditWindow::Entry&) { ++rows; },
        nullptr, limit);
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    if (bench::answersHelp(argc, argv, "audittrail_report_bench FOLDER [ENTRIES]")) return 0;
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    const qint64 entries = argc > 2 ? QByteArray(argv[2]).toLongLong() : 3000000;
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("trail%1.mdb").arg(entries));
    if (!QFile::exists(path)) {
        std::printf("writing %lld entries into %s\n", entries, qPrintable(path));
        fill(path, entries);
    }
    Raw raw(path);
    store::Connection db = reports::RegisterReading::open(path);  // kept open, as the raw side
    const reports::ReportScope day{{}, QDate(2025, 6, 15), QDate(2025, 6, 15), {}, {}};
    reports::ReportScope dayFiltered = day;
    dayFiltered.table = QString::fromLatin1(Tables[0]);
    dayFiltered.who = QString::fromLatin1(Users[1]);
    const reports::ReportScope month{{}, QDate(2025, 6, 1), QDate(2025, 6, 30), {}, {}};
    const reports::ReportScope week{{}, QDate(2025, 6, 9), QDate(2025, 6, 15), {}, {}};
    const char* dayFrom = "2025-06-15T00:00:00.000Z";
    const char* dayTo = "2025-06-16T00:00:00.000Z";
    constexpr int Runs = 7;
    std::printf("a day holds %lld entries, of one table by one user %lld\n", programRows(path, day),
                programRows(path, dayFiltered));

    const auto line = [](const char* what, const bench::Paired& p) {
        std::printf("%-44s program %9.2f ms   raw %9.2f ms   %.2fx\n", what, p.first, p.second,
                    p.first / p.second);
    };
    line("one day, every table", bench::pairedMedianMs(
                                     Runs, nullptr, [&] { programRows(db, day); }, nullptr,
                                     [&] { raw.run(raw.all, dayFrom, dayTo); }));
    line("one day, one table, one user",
         bench::pairedMedianMs(
             Runs, nullptr, [&] { programRows(db, dayFiltered); }, nullptr,
             [&] { raw.run(raw.filtered, dayFrom, dayTo, true); }));
    line("a month's first page (500 entries)",
         bench::pairedMedianMs(
             Runs, nullptr, [&] { programRows(path, month, 500); }, nullptr,
             [&] {
                 // As the window opens: the register opened, the page read.
                 Raw opened(path);
                 opened.run(opened.page, "2025-06-01T00:00:00.000Z", "2025-07-01T00:00:00.000Z");
             }));
    const QString csv = QDir(folder).filePath(QStringLiteral("trail-week.csv"));
    line("a week's CSV (program) / the week read (raw)",
         bench::pairedMedianMs(
             3, nullptr, [&] { reports::AuditTrailExport::save(csv, path, week); }, nullptr,
             [&] { raw.run(raw.all, "2025-06-09T00:00:00.000Z", "2025-06-16T00:00:00.000Z"); }));
    QFile::remove(csv);
    const double unindexed = bench::medianMs(3, [&] { raw.run(raw.unindexed, dayFrom, dayTo); });
    const double indexed = bench::medianMs(3, [&] { raw.run(raw.all, dayFrom, dayTo); });
    std::printf("one day read without the index by time: %.2f ms (with it %.2f ms)\n", unindexed,
                indexed);
    const long before = peakKib();
    const reports::ReportScope year{{}, QDate(2025, 1, 1), QDate(2025, 12, 31), {}, {}};
    const qint64 all = programRows(db, year);
    std::printf("the whole year, %lld entries: peak memory %ld KiB before, %ld KiB after\n", all,
                before, peakKib());
    return 0;
}
