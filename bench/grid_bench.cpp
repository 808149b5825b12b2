// A grid over a list of millions of rows and the CSV export of a long list, beside the same
// rows read through the plain sqlite3 C API, and the grid's PageDown walk beside a plain Qt
// program paging a plain model over the same rows in the same window. Run on a register made by
// make_register, offscreen or on an X display (the walk then pays what the display costs), e.g.
//
//     make_register /tmp/h5m.mdb --items 1000 --actions 500000 --history 5000000
//     QT_QPA_PLATFORM=offscreen grid_bench /tmp/h5m.mdb [pages-painted]
//     QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" grid_bench /tmp/h5m.mdb
//
// Figures: milliseconds, and the process's resident memory (RSS) before, after and at its peak.

#include <sqlite3.h>
#include "bench/BenchHelp.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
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

// Lets the window reach the display: on X a window is painted only once it is exposed.
void untilExposed(QWidget* window) {
    QElapsedTimer waited;
    waited.start();
    QCoreApplication::processEvents();
    while (window->windowHandle() && !window->windowHandle()->isExposed() &&
           waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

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
    untilExposed(g.window.get());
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

// ---- the plain Qt program's side ----

// A page of rows as read: every cell's text kept as its UTF-8 bytes, one buffer for the page, and
// made a QString only when the view asks for it (as the grid keeps its rows).
class PlainPageModel : public QAbstractTableModel {
public:
    explicit PlainPageModel(const QStringList& captions)
        : captions_(captions), columns_(int(captions.size())) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : columns_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
        const size_t cell = size_t(index.row() * columns_ + index.column());
        const int begin = cell == 0 ? 0 : ends_[cell - 1];
        return QString::fromUtf8(text_.constData() + begin, ends_[cell] - begin);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QVariant();
        return captions_.value(section);
    }
    // The next `rows` rows of the statement in place of the page's; false at its end.
    bool readPage(sqlite3_stmt* statement, int rows, bool fromStart = false) {
        if (fromStart) ended_ = false;
        text_.truncate(0);
        ends_.clear();
        int read = 0;
        while (read < rows && !ended_) {
            if (sqlite3_step(statement) != SQLITE_ROW) {
                ended_ = true;  // stepped again, the statement would start over
                break;
            }
            ++read;
            for (int c = 0; c < columns_; ++c) {
                text_.append(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                             sqlite3_column_bytes(statement, c));
                ends_.push_back(int(text_.size()));
            }
        }
        if (read == 0) return false;
        if (read != rows_) {
            beginResetModel();
            rows_ = read;
            endResetModel();
        } else {
            emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
        }
        return true;
    }

private:
    QStringList captions_;
    bool ended_ = false;
    int columns_;
    int rows_ = 0;
    QByteArray text_;
    std::vector<int> ends_;
};

// What a plain program does to page through the list: a table view of one page, the statement
// kept prepared and stepped a page on at each PageDown, and a scroll bar beside the view that
// shows where the page lies.
class PlainPager : public QTableView {
public:
    PlainPager(const QString& path, int rowsPerPage)
        : model_(captions()), rowsPerPage_(rowsPerPage) {
        check(sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr), db_);
        check(
            sqlite3_prepare_v2(db_, "select count(*) from historytable", -1, &statement_, nullptr),
            db_);
        sqlite3_step(statement_);
        rows_ = sqlite3_column_int64(statement_, 0);
        sqlite3_finalize(statement_);
        check(sqlite3_prepare_v2(db_, HistoryRead, -1, &statement_, nullptr), db_);
        setModel(&model_);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        verticalHeader()->setFixedWidth(14);
        horizontalHeader()->setStretchLastSection(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrap(false);
        place_.setRange(0, int(qMax<qint64>(0, rows_ - rowsPerPage_)));
        place_.setPageStep(rowsPerPage_);
    }
    ~PlainPager() override {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
    }
    static QStringList captions() {
        QStringList all;
        for (const auto& column : HistoryColumns) all << column.caption;
        return all;
    }
    QScrollBar* place() { return &place_; }
    void toStart() {
        sqlite3_reset(statement_);
        top_ = 0;
        model_.readPage(statement_, rowsPerPage_, true);
        atEnd_ = false;
        place_.setValue(0);
        setCurrentIndex(model_.index(0, 0));
    }
    bool atEnd() const { return atEnd_; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_PageDown) return QTableView::keyPressEvent(event);
        atEnd_ = !model_.readPage(statement_, rowsPerPage_);
        if (!atEnd_) {
            top_ += rowsPerPage_;
            place_.setValue(int(qMin<qint64>(top_, place_.maximum())));
        }
        event->accept();
    }

private:
    PlainPageModel model_;
    QScrollBar place_{Qt::Vertical};
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    qint64 rows_ = 0;
    qint64 top_ = 0;
    int rowsPerPage_;
    bool atEnd_ = false;
};

struct PlainWindow {
    std::unique_ptr<QWidget> window;
    PlainPager* pager = nullptr;
};

PlainWindow openPlain(const QString& path, int rowsPerPage) {
    PlainWindow p;
    p.window = std::make_unique<QWidget>();
    auto* row = new QHBoxLayout(p.window.get());
    p.pager = new PlainPager(path, rowsPerPage);
    row->addWidget(p.pager);
    row->addWidget(p.pager->place());
    p.window->resize(1200, 900);
    p.window->show();
    untilExposed(p.window.get());
    p.pager->setFocus();
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(
            argc, argv,
            "grid_bench FILE [pages-painted]   (FILE made by make_register; QT_QPA_PLATFORM "
            "offscreen, or xcb on an X display)"))
        return 0;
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
    // The plain program's window, of the same size and as many rows a page, over the grid's
    // while it walks.
    PlainWindow plain = openPlain(path, fit);
    long plainPages = 0;
    const auto plainWalk = [&] {
        plainPages = 0;
        for (;;) {
            press(plain.pager, Qt::Key_PageDown);
            if (plain.pager->atEnd()) break;
            ++plainPages;
            if (paintedPages > 0 && plainPages % paintedPages == 0)
                plain.pager->viewport()->repaint();
        }
    };
    const auto onTop = [](QWidget* window) {
        window->raise();
        QCoreApplication::processEvents();
    };
    std::vector<double> walks, raws, plains;
    for (int run = 0; run < 3; ++run) {
        onTop(g.window.get());
        walks.push_back(medianMs(1, home, walk));
        raws.push_back(medianMs(1, [&] { rawRead(path, HistoryRead); }));
        onTop(plain.window.get());
        plains.push_back(medianMs(
            1, [&] { plain.pager->toStart(); }, plainWalk));
    }
    std::sort(walks.begin(), walks.end());
    std::sort(raws.begin(), raws.end());
    std::sort(plains.begin(), plains.end());
    const double walkMs = walks[1];
    const double pairedRawMs = raws[1];
    const double plainMs = plains[1];
    onTop(g.window.get());
    const double rawTextMs = medianMs(3, [&] { rawRead(path, HistoryRead, true); });
    // The same rows read through the data control alone, 256 at a time, as the grid reads ahead.
    const double readsMs = medianMs(3, [&] {
        using Read = store::RowSource::WindowRead;
        const store::RowSource& source = g.data->rowSource();
        std::vector<store::ResultRow> rows = source.windowRows(Read::First, nullptr, 0, 256);
        while (rows.size() == 256) rows = source.windowRows(Read::After, &rows.back(), 0, 256);
    });
    const Memory after = memory();
    plain.window.reset();
    std::printf("  raw read with every text made a QString: %.0f ms\n", rawTextMs);
    std::printf("  the data control's reads alone, 256 rows each: %.0f ms\n", readsMs);
    std::printf(
        "  PageDown end to end: %ld pages of %d rows, %.0f ms; raw read %.0f ms: %.2fx "
        "raw; counted %d rows\n",
        pages, fit, walkMs, pairedRawMs, walkMs / pairedRawMs, g.grid->shownRowCount());
    std::printf(
        "  a plain Qt program paging the same rows (%s): %ld pages, %.0f ms (%.0f–%.0f); the "
        "grid's walk %.2fx it (walks %.0f–%.0f ms)\n",
        qPrintable(QGuiApplication::platformName()), plainPages, plainMs, plains.front(),
        plains.back(), walkMs / plainMs, walks.front(), walks.back());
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
