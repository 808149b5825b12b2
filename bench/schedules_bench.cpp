// The schedules window on 1,000,000 scheduled actions: the opening list and each list button
// (the handler: SQL text, refresh and the first rows shown), Calculate, and scrolling the grid
// of the longest list to its end, with the rows the grid then holds and the process's memory;
// beside raw sqlite reads of the same rows. Lists that open in flat time and a grid whose
// memory stays flat while it scrolls show that nothing reads or holds the table whole.
//
//   schedules_bench [folder [rows]]   the register is built once under folder (default
//                                     /tmp/ostrel-schedules-bench), 1,000,000 rows by default

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/BenchSupport.h"
#include "schedules/RegisterScheduleForms.h"
#include "store/base/Clock.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/DatabaseFile.h"
#include "store/records/DataControl.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/grid/DataGrid.h"
#include "widgets/seams/Dialogs.h"

using namespace ostrel;

namespace {

using ostrel::bench::check;
using ostrel::bench::medianMs;
using ostrel::bench::QuietDialogs;

const QDate Today(2024, 6, 1);
const char* const Actions[] = {"Calibrate", "Inspect", "Service", "Test", "Clean"};
const char* const Periods[] = {"Weekly", "Monthly", "Quarterly", "Yearly"};

// Due dates spread over a year either side of today (about half overdue); one row in a hundred
// has no due date.
void buildRegister(const QString& path, int rows) {
    sqlite3* db = ostrel::bench::openForFilling(path);
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "insert into ostreltable (item, actionreqd, method, period, "
                             "operative, lastdate, nextdate, results, notes, opertemp) values "
                             "(?, ?, 'Bench test', ?, 'Jones', ?, ?, 'Within tolerance', '', "
                             "'Patel')",
                             -1, &st, nullptr),
          db);
    std::uint32_t lcg = 99;
    auto rnd = [&lcg](int n) {
        lcg = lcg * 1664525u + 1013904223u;
        return int((lcg >> 8) % unsigned(n));
    };
    auto text = [st](int pos, const QString& v) {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(st, pos, b.constData(), b.size(), SQLITE_TRANSIENT);
    };
    for (int i = 0; i < rows; ++i) {
        text(1, QString("ITEM-%1").arg(rnd(rows / 5), 7, 10, QChar('0')));
        text(2, Actions[rnd(5)]);
        text(3, Periods[rnd(4)]);
        const QDate next = Today.addDays(rnd(731) - 365);
        text(4, next.addDays(-91).toString(Qt::ISODate));
        if (rnd(100) == 0)
            sqlite3_bind_null(st, 5);
        else
            text(5, next.toString(Qt::ISODate));
        check(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// Reads every row of a list straight from sqlite, every column the grid shows taken as text:
// the cost of reading it whole.
struct Raw {
    double ms = 0;
    int rows = 0;
};
Raw rawRead(const QString& path, const char* where, const char* order) {
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    const QByteArray sql = QByteArray(
                               "select item, actionreqd, operative, method, period, "
                               "lastdate, nextdate, results, notes, opertemp from "
                               "ostreltable where nextdate ") +
                           where + " ?" + order;
    sqlite3_stmt* st = nullptr;
    QElapsedTimer t;
    t.start();
    check(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), db);
    Raw raw;
    const QByteArray day =
        Today.addDays(std::strcmp(where, "=") == 0 ? 0 : 30).toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 1, day.constData(), day.size(), SQLITE_TRANSIENT);
    std::size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++raw.rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            sqlite3_column_text(st, c);
            bytes += std::size_t(sqlite3_column_bytes(st, c));
        }
    }
    raw.ms = t.nsecsElapsed() / 1e6;
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::fprintf(stderr, "%zu", bytes % 2);  // the reads can't be left out
    return raw;
}

// The last row of the month's list by due date (due by today plus 30 days, ties in row order),
// its item and due date, to check the row the grid shows at the end of its scroll.
std::pair<QString, QString> lastDueInAMonth(const QString& path) {
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "select item, nextdate from ostreltable where nextdate <= ? order "
                             "by nextdate desc, rowid desc limit 1",
                             -1, &st, nullptr),
          db);
    const QByteArray day = Today.addDays(30).toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 1, day.constData(), day.size(), SQLITE_TRANSIENT);
    std::pair<QString, QString> last;
    if (sqlite3_step(st) == SQLITE_ROW)
        last = {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))};
    sqlite3_finalize(st);
    sqlite3_close(db);
    return last;
}

long rssKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/ostrel-schedules-bench");
    const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    const QString path = folder + "/ostrel.mdb";
    if (!QFile::exists(path)) {
        // Built by a process of its own, so that what the building held is not counted in the
        // memory of the run.
        QDir().mkpath(folder);
        std::printf("building %d scheduled actions in %s ...\n", rows, qPrintable(folder));
        std::fflush(stdout);
        const pid_t builder = fork();
        if (builder == 0) {
            buildRegister(path, rows);
            std::_Exit(0);
        }
        int status = 0;
        if (builder < 0 || waitpid(builder, &status, 0) != builder || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "schedules_bench: building the register failed\n");
            return 1;
        }
    }
    QApplication app(argc, argv);
    store::ProgramFolder::setPath(folder);
    store::Clock::setToday(Today);
    QuietDialogs dialogs;
    widgets::Dialogs::install(&dialogs);
    auto& registry = widgets::FormRegistry::instance();
    schedules::registerScheduleForms(registry);

    const Raw rawToday = rawRead(path, "=", "");
    const Raw rawMonthByItem = rawRead(path, "<=", " order by item");
    const Raw rawMonthByDate = rawRead(path, "<=", " order by nextdate");

    const long rssStart = rssKb();
    std::vector<double> opens;
    for (int i = 0; i < 5; ++i) {
        registry.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QElapsedTimer t;
        t.start();
        registry.show("schedulesform");
        opens.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(opens.begin(), opens.end());
    widgets::Form* f = registry.form("schedulesform");
    auto* grid = f->findChild<widgets::DataGrid*>("DBGrid1");
    f->resize(1600, 1000);
    QCoreApplication::processEvents();

    std::printf("\nschedulesform on %d scheduled actions, median ms per handler\n", rows);
    std::printf("  %-34s %10s %12s\n", "list", "ms", "rows in view");
    std::printf("  %-34s %10.3f %12d\n", "open: due today (Load, first show)", opens[2],
                grid->model()->rowCount());
    const char* const buttons[] = {"weeklybyitem", "weeklybyaction",  "weeklyduedate",
                                   "monthbyitem",  "monthlybyaction", "monthlyduedate",
                                   "updatec"};
    for (const char* name : buttons) {
        auto* b = f->findChild<QAbstractButton*>(name);
        const double ms = medianMs(7, [&] { b->click(); });
        QCoreApplication::processEvents();
        std::printf("  %-34s %10.3f %12d\n", name, ms, grid->model()->rowCount());
    }
    auto* days = f->findChild<QLineEdit*>("Text1");
    days->setText("3000000");
    const int before = dialogs.messages;
    const double tooHigh = medianMs(7, [&] { f->findChild<QAbstractButton*>("updatec")->click(); });
    std::printf("  %-34s %10.3f %12s\n", "updatec with 3000000 (refused)", tooHigh,
                dialogs.messages > before ? "message" : "NO MESSAGE");

    std::printf("\nraw sqlite, every row of the list read:\n");
    std::printf("  %-34s %10.3f %12d\n", "due today", rawToday.ms, rawToday.rows);
    std::printf("  %-34s %10.3f %12d\n", "due in 30 days, by item", rawMonthByItem.ms,
                rawMonthByItem.rows);
    std::printf("  %-34s %10.3f %12d\n", "due in 30 days, by due date", rawMonthByDate.ms,
                rawMonthByDate.rows);

    // Scroll the month's list by due date to its end, a screenful at a time and then by jumps.
    f->findChild<QAbstractButton*>("monthlyduedate")->click();
    QCoreApplication::processEvents();
    const long rssBefore = rssKb();
    QScrollBar* bar = grid->verticalScrollBar();
    QElapsedTimer t;
    t.start();
    int steps = 0;
    // The grid holds a window of rows and reads the last ones by key: the bar let go at its end
    // shows them, whatever the control has fetched.
    do {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        ++steps;
    } while (bar->value() < bar->maximum() && steps < 1000);
    const double scrollMs = t.nsecsElapsed() / 1e6;
    const long rssAfter = rssKb();
    const int shown = grid->shownRowCount();
    std::printf("\nscrolling the monthly due-date list to its end:\n");
    std::printf("  %d rows in the list, %d scroll steps, %.0f ms (%.2f ms a step)\n", shown, steps,
                scrollMs, steps ? scrollMs / steps : 0.0);
    const auto [lastItem, lastDate] = lastDueInAMonth(path);
    const QString shownItem = grid->cellText(shown - 1, 0);
    const QString shownDate = grid->cellText(shown - 1, 6);
    std::printf("  last row of the list: %s %s (raw: %s %s)%s\n", qPrintable(shownItem),
                qPrintable(shownDate), qPrintable(lastItem), qPrintable(lastDate),
                shownItem == lastItem ? "" : " NOT THE LAST ROW");
    std::printf("  memory (RSS): %ld kB at start, %ld kB before scrolling, %ld kB at the end\n",
                rssStart, rssBefore, rssAfter);
    registry.closeAll();
    widgets::Dialogs::install(nullptr);
    return 0;
}
