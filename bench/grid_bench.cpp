// A grid over a list of millions of rows and the CSV export of a long list, beside the same
// rows read through the plain sqlite3 C API. Run on a register made by make_register, e.g.
//
//     make_register /tmp/h5m.mdb --items 1000 --actions 500000 --history 5000000
//     QT_QPA_PLATFORM=offscreen grid_bench /tmp/h5m.mdb [pages-painted]
//
// Figures: milliseconds, and the process's resident memory (RSS) before, after and at its peak.

#include <sqlite3.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

#include "bench/BenchSupport.h"
#include "schedules/ScheduleQuery.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"
#include "widgets/grid/DataGrid.h"

using namespace ostrel;
using bench::check;
using bench::medianMs;

namespace {

struct Memory {
    long rssKb = -1;
    long peakKb = -1;
};

Memory memory() {
    Memory m;
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return m;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const long kb = line.mid(6).trimmed().split(' ').first().toLong();
        if (line.startsWith("VmRSS:")) m.rssKb = kb;
        if (line.startsWith("VmHWM:")) m.peakKb = kb;
    }
    return m;
}

// Resets the peak so that the next reading shows the peak of what follows.
void resetPeak() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Every row of the SQL read with every column taken, as a grid would need them; with asText,
// every text also made a QString, as any Qt program showing them must.
std::pair<double, long> rawRead(const QString& path, const char* sql, bool asText = false) {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db);
    QElapsedTimer t;
    t.start();
    long rows = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            const int size = sqlite3_column_bytes(st, c);
            bytes += asText ? std::size_t(QString::fromUtf8(text, size).size()) : std::size_t(size);
        }
    }
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::fprintf(stderr, "%zu", bytes % 2);  // the reads can't be left out
    return {ms, rows};
}

// The raw reads take the columns the grid shows, not the order keys beside them.
const char* const HistoryRead =
    "select item, actionreqd, \"date\", operative, results, notes from historytable";
const char* const ScheduleRead =
    "select item, actionreqd, operative, method, period, lastdate, nextdate, results, notes, "
    "opertemp from ostreltable where nextdate <= '9999-12-31' order by item";

const QList<widgets::DataGrid::Column> HistoryColumns = {
    {"Item", "item"},       {"Action Required", "actionreqd"},
    {"Date", "date"},       {"Operative/Responsibility", "operative"},
    {"results", "results"}, {"Notes", "notes"},
};

const QList<widgets::DataGrid::Column> ScheduleColumns = {
    {"Item", "item"},
    {"Action Required", "actionreqd"},
    {"Responsibility", "operative"},
    {"Method", "method"},
    {"Period", "period"},
    {"Date of Last Action", "lastdate"},
    {"Date of Next Action", "nextdate"},
    {"Last Action Results", "results"},
    {"Last Action Notes", "notes"},
    {"Last Action By", "opertemp"},
};

struct GridWindow {
    std::unique_ptr<QWidget> window;
    store::DataControl* data = nullptr;
    widgets::DataGrid* grid = nullptr;
};

GridWindow openGrid(const QString& path, const QString& sql,
                    const QList<widgets::DataGrid::Column>& columns) {
    GridWindow g;
    g.window = std::make_unique<QWidget>();
    new QVBoxLayout(g.window.get());
    g.window->resize(1200, 900);
    g.data = new store::DataControl("Data7", g.window.get());
    g.data->setDatabaseName(path);
    g.data->setMode(store::DataControl::Mode::Query);
    g.data->setRecordSource(sql);
    g.grid = new widgets::DataGrid("DBGrid3", g.window.get());
    g.window->layout()->addWidget(g.grid);
    g.grid->bindTo(g.data, columns);
    g.grid->setRights(true, true, false);
    g.window->show();
    QCoreApplication::processEvents();
    g.grid->setFocus();
    return g;
}

void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &up);
}

QString lastItemShown(widgets::DataGrid* grid) {
    QAbstractItemModel* m = grid->model();
    return m->data(m->index(m->rowCount() - 1, 0)).toString();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: grid_bench REGISTER [pages-painted]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int paintedPages = argc > 2 ? std::atoi(argv[2]) : 2000;
    bench::QuietDialogs dialogs;
    widgets::Dialogs::install(&dialogs);

    // ---- the history grid over the whole of historytable ----
    const auto [rawMs, rawRows] = rawRead(path, HistoryRead);
    std::printf("\nraw read of historytable: %ld rows, %.0f ms\n", rawRows, rawMs);

    const Memory start = memory();
    QElapsedTimer t;
    t.start();
    GridWindow g = openGrid(path, "select * from historytable", HistoryColumns);
    const double openMs = t.nsecsElapsed() / 1e6;
    const int fit = g.grid->model()->rowCount();
    std::printf("DataGrid over historytable: opened and shown in %.1f ms, %d rows in view\n",
                openMs, fit);

    const auto home = [&] { press(g.grid, Qt::Key_Home, Qt::ControlModifier); };
    const double ctrlEnd = medianMs(9, home, [&] {
        press(g.grid, Qt::Key_End, Qt::ControlModifier);
        g.grid->viewport()->repaint();
    });
    std::printf("  Ctrl+End to the last rows, painted: %.2f ms (last row %s)\n", ctrlEnd,
                qPrintable(lastItemShown(g.grid)));
    QScrollBar* bar = g.grid->verticalScrollBar();
    const double barEnd = medianMs(9, home, [&] {
        bar->setValue(bar->maximum());
        g.grid->viewport()->repaint();
    });
    std::printf("  scroll bar let go at its end, painted: %.2f ms\n", barEnd);
    const double barMiddle = medianMs(5, home, [&] {
        bar->setValue(bar->maximum() / 2);
        g.grid->viewport()->repaint();
    });
    std::printf("  scroll bar let go at its middle, painted: %.2f ms (row %lld)\n", barMiddle,
                g.grid->firstShownRow());

    // End to end a screenful at a time (PageDown), the window read and put in the model each
    // time; the view is painted every `paintedPages`-th page. Three walks, each beside a raw
    // read of the same rows, so that a slow spell of the machine falls on both.
    resetPeak();
    const Memory before = memory();
    long pages = 0;
    long painted = 0;
    double paintMs = 0;
    const auto walk = [&] {
        pages = 0;
        for (;;) {
            const QString previous = lastItemShown(g.grid);
            const qint64 top = g.grid->firstShownRow();
            press(g.grid, Qt::Key_PageDown);
            ++pages;
            if (paintedPages > 0 && pages % paintedPages == 0) {
                QElapsedTimer p;
                p.start();
                g.grid->viewport()->repaint();
                paintMs += p.nsecsElapsed() / 1e6;
                ++painted;
            }
            if (g.grid->firstShownRow() == top && lastItemShown(g.grid) == previous) break;
        }
    };
    const auto [walkMs, pairedRawMs] =
        bench::pairedMedianMs(3, home, walk, nullptr, [&] { rawRead(path, HistoryRead); });
    const double rawTextMs = medianMs(3, [&] { rawRead(path, HistoryRead, true); });
    // The same rows read through the data control alone, 256 at a time, as the grid reads ahead.
    const double readsMs = medianMs(3, [&] {
        using Read = store::RowSource::WindowRead;
        const store::RowSource& source = g.data->rowSource();
        std::vector<store::ResultRow> rows = source.windowRows(Read::First, nullptr, 0, 256);
        while (rows.size() == 256) rows = source.windowRows(Read::After, &rows.back(), 0, 256);
    });
    const Memory after = memory();
    std::printf("  raw read with every text made a QString: %.0f ms\n", rawTextMs);
    std::printf("  the data control's reads alone, 256 rows each: %.0f ms\n", readsMs);
    std::printf(
        "  PageDown end to end: %ld pages of %d rows, %.0f ms; raw read %.0f ms: %.2fx "
        "raw; counted %d rows\n",
        pages, fit, walkMs, pairedRawMs, walkMs / pairedRawMs, g.grid->shownRowCount());
    if (painted > 0)
        std::printf("  a painted page: %.3f ms (%ld painted)\n", paintMs / painted, painted);
    std::printf(
        "  memory: RSS %.1f MB before the grid, %.1f MB before the walks, %.1f MB after, "
        "peak during the walks %.1f MB\n",
        start.rssKb / 1024.0, before.rssKb / 1024.0, after.rssKb / 1024.0, after.peakKb / 1024.0);
    g.window.reset();

    // ---- the schedules list as CSV ----
    const QString scheduleSql = schedules::ScheduleQuery::dueBy(
        QDate::currentDate().addYears(20), schedules::ScheduleQuery::Order::Item);
    const auto [rawCsvMs, rawCsvRows] = rawRead(path, ScheduleRead);
    GridWindow s = openGrid(path, scheduleSql, ScheduleColumns);
    const double scheduleEnd = medianMs(
        9, [&] { press(s.grid, Qt::Key_Home, Qt::ControlModifier); },
        [&] {
            press(s.grid, Qt::Key_End, Qt::ControlModifier);
            s.grid->viewport()->repaint();
        });
    std::printf(
        "\nschedules list by item (a condition, an index): Ctrl+End painted %.2f ms "
        "(last row %s)\n",
        scheduleEnd, qPrintable(lastItemShown(s.grid)));
    resetPeak();
    const Memory csvBefore = memory();
    t.restart();
    const QString csv = QStringLiteral("/tmp/grid_bench_schedules.csv");
    const bool saved = s.grid->saveAsCsv(csv);
    const double csvMs = t.nsecsElapsed() / 1e6;
    const Memory csvAfter = memory();
    std::printf(
        "\nschedules list as CSV: %s, %lld bytes, %.0f ms; raw read of the same %ld rows "
        "%.0f ms (%.2fx)\n",
        saved ? "saved" : "FAILED", QFile(csv).size(), csvMs, rawCsvRows, rawCsvMs,
        csvMs / rawCsvMs);
    std::printf("  memory: RSS %.1f MB before, peak %.1f MB during the export\n",
                csvBefore.rssKb / 1024.0, csvAfter.peakKb / 1024.0);
    QFile::remove(csv);
    widgets::Dialogs::install(nullptr);
    return 0;
}
