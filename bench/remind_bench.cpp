// ostrel-remind on 1,000,000 scheduled actions: the built program printing what is overdue or
// due within 7 days (a process of its own, its output thrown away), beside a plain program
// doing the same through the sqlite3 C API: the same query (statement prepared once, the same
// columns, in the same order) and one printed line per action with the same fields (due date,
// days overdue, item, action, responsibility). Runs the two in turn, five times each.
//
//   remind_bench [folder [rows]]   the register is built once under folder (default
//                                  /tmp/ostrel-remind-bench), 1,000,000 rows by default

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "store/base/ShortDate.h"

using namespace ostrel;

namespace {

using bench::check;

const QDate Today(2024, 6, 1);
constexpr int Days = 7;
const char* const Actions[] = {"Calibrate", "Inspect", "Service", "Test", "Clean"};
const char* const Operatives[] = {"Jones", "Patel", "Smith", "Novak"};

// Due dates spread over a year either side of today (about half overdue); one row in a hundred
// has no due date.
void buildRegister(const QString& path, int rows) {
    sqlite3* db = bench::openForFilling(path);
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "insert into ostreltable (item, actionreqd, method, period, "
                             "operative, nextdate) values (?, ?, 'Bench test', 'Monthly', ?, ?)",
                             -1, &st, nullptr),
          db);
    std::uint32_t lcg = 7;
    auto rnd = [&lcg](int n) {
        lcg = lcg * 1664525u + 1013904223u;
        return int((lcg >> 8) % unsigned(n));
    };
    auto text = [st](int pos, const QByteArray& b) {
        sqlite3_bind_text(st, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    for (int i = 0; i < rows; ++i) {
        text(1, QByteArray("ITEM-") + QByteArray::number(rnd(rows / 5)).rightJustified(7, '0'));
        text(2, Actions[rnd(5)]);
        text(3, Operatives[rnd(4)]);
        if (rnd(100) == 0)
            sqlite3_bind_null(st, 4);
        else
            text(4, Today.addDays(rnd(731) - 365).toString(Qt::ISODate).toUtf8());
        check(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The plain program: the rows through sqlite3, one line each into /dev/null.
int rawRemind(const QString& path) {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "select id, item, actionreqd, operative, method, nextdate from "
                             "ostreltable where nextdate <= ? order by nextdate, item_key, id",
                             -1, &st, nullptr),
          db);
    const QByteArray last = Today.addDays(Days).toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 1, last.constData(), int(last.size()), SQLITE_TRANSIENT);
    FILE* out = std::fopen("/dev/null", "w");
    const qint64 today = Today.toJulianDay();
    int lines = 0;
    // Each day's short form and day count made once, as the program does.
    QHash<QByteArray, std::pair<QByteArray, qint64>> days;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray due(reinterpret_cast<const char*>(sqlite3_column_text(st, 5)));
        auto it = days.find(due);
        if (it == days.end()) {
            const QDate day = store::ShortDate::fromIso(QString::fromLatin1(due));
            it = days.insert(due,
                             {store::ShortDate::format(day).toUtf8(), today - day.toJulianDay()});
        }
        std::fprintf(out, "  %s  %lld days  %s  %s  %s\n", it->first.constData(), it->second,
                     sqlite3_column_text(st, 1), sqlite3_column_text(st, 2),
                     sqlite3_column_text(st, 3));
        ++lines;
    }
    std::fclose(out);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return lines;
}

int programRemind(const QString& path) {
    QProcess p;
    p.setStandardOutputFile(QStringLiteral("/dev/null"));
    p.start(QStringLiteral(OSTREL_PROGRAM_DIR "/ostrel-remind"),
            {path, QStringLiteral("--today"), Today.toString(Qt::ISODate), QStringLiteral("--days"),
             QString::number(Days)});
    p.waitForFinished(-1);
    return p.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/ostrel-remind-bench");
    const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    const QString path = folder + "/ostrel.mdb";
    if (!QFile::exists(path)) {
        QDir().mkpath(folder);
        std::printf("building %d scheduled actions in %s ...\n", rows, qPrintable(folder));
        std::fflush(stdout);
        buildRegister(path, rows);
    }
    // Once untimed: the first opening writes the order keys the plain inserts left out.
    if (programRemind(path) != 3) std::fprintf(stderr, "ostrel-remind gave no overdue status\n");
    int lines = 0;
    const auto [program, raw] = bench::pairedMedianMs(
        5, nullptr, [&] { programRemind(path); }, nullptr, [&] { lines = rawRemind(path); });
    std::printf("%d actions, %d lines overdue or due within %d days\n", rows, lines, Days);
    std::printf("ostrel-remind  %8.1f ms\n", program);
    std::printf("plain sqlite3  %8.1f ms\n", raw);
    std::printf("ratio          %8.2f (at most 1.5)\n", program / raw);
    return 0;
}
