// Produces reports over a large register and prints how long each pass takes beside the same
// work done plainly, and how much memory the process holds, at two sizes, so that the growth
// with the number of rows shows.
//
//   reports_bench [--items N] [--actions-per-item K] [--pdf | --pdf-alone] [--pdf-runs R]
//                 [--definitions FOLDER] [--folder FOLDER] [--only 2,4,...] [--rounds R]
//                 [--profile REPORT [--runs R] [--as-pdf | --as-minimal-pdf]]
//
// For each size the register is built in a temporary folder (the program's layout, then plain
// sqlite3 inserts in one transaction). A run is what the reports form's button does: read the
// definition and lay out every page once to count them; "raw" is the report's own SQL run
// through the plain sqlite3 C API on a handle of its own (every column read as text, the detail
// statement once per main row). "text" lays the pages out twice more (count and write). The
// timing goes in R rounds (5 by default) after one that is not counted; each round times every
// report on both sizes in turn, so that the growth is measured under the same load.
//
// --pdf saves reports as PDF (one pass after the run's count, real painting) beside a minimal Qt
// program drawing the same pages: the texts, boxes and rules of every page are first recorded,
// then drawn on a PDF writer of the same page layout and resolution with QPainter::drawText
// ("drawText"), and with glyph runs shaped once per distinct text ("glyphs"); "painted" is the
// recorded pages through the report's own painting, its saving less the rows and the laying out.
// The four take turns, R times (5 by default), and the medians are printed. Every report at the
// smaller size, the items listing at the larger. With the items listing it also opens the
// preview window of it and shows its pages, for the memory that holds. --pdf-alone measures the
// PDF and nothing else.
//
// --folder keeps the two registers in FOLDER (small.mdb, large.mdb), built when missing, so that
// later runs skip the filling. --only measures the reports listed and no others. --profile runs one
// report R times (3 by default) on the larger register the way its button does, or saves it as PDF
// with --as-pdf, or has the minimal program draw its recorded pages with --as-minimal-pdf, with no
// timing: for a profiler.
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>
#include "bench/BenchHelp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextLayout>
#include <array>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "reports/ReportEngine.h"
#include "reports/definition/ReportDefinitionReader.h"
#include "reports/layout/ProducedReport.h"
#include "reports/output/CountingSink.h"
#include "reports/output/PainterSink.h"
#include "reports/output/ReportFonts.h"
#include "reports/preview/ReportPreview.h"
#include "reports/preview/ReportViewer.h"
#include "reports/rows/ReportRows.h"
#include "store/base/Clock.h"
#include "store/base/ShortDate.h"
#include "store/layout/DatabaseFile.h"
#include "store/reading/SqlText.h"

namespace {

using ostrel::bench::check;

using namespace ostrel;

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long currentRssKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The medians of `runs` timed runs of each piece of work, the pieces run in turn (a, b, c, a...)
// so that a slow spell of the machine falls on all of them alike; in milliseconds.
std::vector<double> inTurnMedians(int runs, const std::vector<std::function<void()>>& work) {
    std::vector<std::vector<double>> times(work.size());
    for (int i = 0; i < runs; ++i)
        for (size_t w = 0; w < work.size(); ++w) {
            QElapsedTimer timer;
            timer.start();
            work[w]();
            times[w].push_back(timer.nsecsElapsed() / 1e6);
        }
    std::vector<double> medians;
    for (auto& t : times) {
        std::sort(t.begin(), t.end());
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

class KeepingViewer : public reports::ReportViewer {
public:
    void present(std::shared_ptr<const reports::ProducedReport> report) override {
        last = std::move(report);
    }
    std::shared_ptr<const reports::ProducedReport> last;
};

void fill(const QString& path, int items, int perItem, const QDate& today) {
    store::DatabaseFile::create(path);
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr,
                       nullptr, nullptr),
          db);
    const char* locations[] = {"Workshop", "Laboratory", "Stores", "Yard", "Tool room"};
    const char* departments[] = {"Maintenance", "Quality", "Production", "Stores"};
    const char* actions[] = {"Calibrate", "Inspect", "Service",   "Clean",  "Lubricate",
                             "PAT test",  "Adjust",  "Load test", "Verify", "Replace filter"};
    sqlite3_stmt* item = nullptr;
    sqlite3_stmt* action = nullptr;
    sqlite3_stmt* history = nullptr;
    check(sqlite3_prepare_v2(db,
                             "insert into itemtable (item, description, \"group\", location, "
                             "department, status, serialno, datepurchased) values "
                             "(?, 'Bench instrument', 'Gauges', ?, ?, 'In service', ?, "
                             "'2019-06-01')",
                             -1, &item, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "insert into ostreltable (item, actionreqd, method, period, "
                             "operative, lastdate, nextdate) values (?, ?, 'Visual', 'Monthly', "
                             "'Fitter', '2024-01-01', ?)",
                             -1, &action, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "insert into historytable (item, actionreqd, date, operative, "
                             "results, notes) values (?, ?, '2023-06-01', 'Fitter', 'Passed', "
                             "'None')",
                             -1, &history, nullptr),
          db);
    for (int i = 0; i < items; ++i) {
        const std::string name = "ITEM-" + std::to_string(1000000 + i);
        const std::string serial = "SN" + std::to_string((i * 7919) % 1000003);
        sqlite3_bind_text(item, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 2, locations[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 3, departments[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 4, serial.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(item), db);
        sqlite3_reset(item);
        for (int k = 0; k < perItem; ++k) {
            // Due dates spread over 200 days either side of today.
            const QDate due = today.addDays((i * 37 + k * 101) % 400 - 200);
            const std::string iso = store::ShortDate::toIso(due).toStdString();
            sqlite3_bind_text(action, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(action, 2, actions[k % 10], -1, SQLITE_STATIC);
            sqlite3_bind_text(action, 3, iso.c_str(), -1, SQLITE_TRANSIENT);
            check(sqlite3_step(action), db);
            sqlite3_reset(action);
        }
        sqlite3_bind_text(history, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(history, 2, actions[i % 10], -1, SQLITE_STATIC);
        check(sqlite3_step(history), db);
        sqlite3_reset(history);
    }
    sqlite3_finalize(item);
    sqlite3_finalize(action);
    sqlite3_finalize(history);
    check(sqlite3_exec(db, "COMMIT; ANALYZE", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The report's own statements through the plain sqlite3 C API: every row stepped, every column
// read as text, the detail statement once per main row.
// With `unmatched` (a statement as the engine runs it), the link values of the detail table that
// no main row has follow in order, and the detail rows of each distinct one are read.
double rawRead(const QString& dbPath, const QString& mainText, const QString& mainStatement,
               const QString& detailText, const QString& link, const QString& unmatched) {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(dbPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    check(sqlite3_exec(db, "pragma mmap_size = 1073741824", nullptr, nullptr, nullptr), db);
    auto prepared = [&](const QString& text, sqlite3_stmt** statement) {
        const store::SqlQuery query = store::SqlText::parse(text);
        check(sqlite3_prepare_v2(
                  db,
                  query.statementText(store::SqlDialect(store::SqlDialect::Engine::Sqlite))
                      .toUtf8()
                      .constData(),
                  -1, statement, nullptr),
              db);
        return query;
    };
    sqlite3_stmt* main = nullptr;
    sqlite3_stmt* detail = nullptr;
    const store::SqlQuery mainQuery = store::SqlText::parse(mainText);
    check(sqlite3_prepare_v2(db, mainStatement.toUtf8().constData(), -1, &main, nullptr), db);
    int linkColumn = -1;
    store::SqlQuery detailQuery;
    // The detail rows are found by the link's order key, as the report finds them: the key of
    // the main row's value is bound (the folded text, for a text field with a key).
    auto bindLink = [&](const char* text, int size) {
        const QByteArray key =
            detailQuery.boundValues({QString::fromUtf8(text, size)}).value(0).toString().toUtf8();
        sqlite3_bind_text(detail, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    };
    if (!detailText.isEmpty()) {
        detailQuery = prepared(detailText, &detail);
        const QStringList fields = mainQuery.resultFields();
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].compare(link, Qt::CaseInsensitive) == 0) linkColumn = i;
    }
    QElapsedTimer timer;
    timer.start();
    const QVariantList bound = mainQuery.boundValues();
    for (int i = 0; i < bound.size(); ++i) {
        const QByteArray v = bound[i].toString().toUtf8();
        sqlite3_bind_text(main, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    qint64 bytes = 0;
    auto readAll = [&](sqlite3_stmt* st) {
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
            sqlite3_column_text(st, c);
            bytes += sqlite3_column_bytes(st, c);
        }
    };
    while (sqlite3_step(main) == SQLITE_ROW) {
        readAll(main);
        if (!detail) continue;
        bindLink(reinterpret_cast<const char*>(sqlite3_column_text(main, linkColumn)),
                 sqlite3_column_bytes(main, linkColumn));
        while (sqlite3_step(detail) == SQLITE_ROW) readAll(detail);
        sqlite3_reset(detail);
    }
    if (!unmatched.isEmpty()) {
        sqlite3_stmt* links = nullptr;
        check(sqlite3_prepare_v2(db, unmatched.toUtf8().constData(), -1, &links, nullptr), db);
        QByteArray previous;
        bool first = true;
        while (sqlite3_step(links) == SQLITE_ROW) {
            const QByteArray value(reinterpret_cast<const char*>(sqlite3_column_text(links, 0)),
                                   sqlite3_column_bytes(links, 0));
            if (!first && value.compare(previous, Qt::CaseInsensitive) == 0) continue;
            first = false;
            previous = value;
            bindLink(value.constData(), int(value.size()));
            while (sqlite3_step(detail) == SQLITE_ROW) readAll(detail);
            sqlite3_reset(detail);
        }
        sqlite3_finalize(links);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    sqlite3_finalize(main);
    sqlite3_finalize(detail);
    sqlite3_close(db);
    return bytes >= 0 ? ms : 0;
}

// The pages of a report as drawn: every text with its box and style, every rule and box.
class RecordingSink : public reports::PageSink {
public:
    struct Text {
        QRectF box;
        QString text;
        Style style;
        Qt::Alignment alignment;
    };
    struct Page {
        std::vector<Text> texts;
        std::vector<QLineF> rules;
        std::vector<QRectF> boxes;
        std::vector<QLineF> writingLines;  // ruled in the boxes, thinner and grey
    };
    void beginPage() override { pages.emplace_back(); }
    void text(const QRectF& box, const QString& text, Style style,
              Qt::Alignment alignment) override {
        if (!text.isEmpty()) pages.back().texts.push_back({box, text, style, alignment});
    }
    void rule(const QLineF& line) override { pages.back().rules.push_back(line); }
    void writingSpace(const QRectF& box, const QString& caption, int lines) override {
        pages.back().boxes.push_back(box);
        for (const QLineF& l : reports::PainterSink::writingLines(box, lines))
            pages.back().writingLines.push_back(l);
        text(box, caption, Style::Caption, Qt::AlignLeft);
    }
    void finish() override {}
    std::vector<Page> pages;
    qint64 texts() const {
        qint64 n = 0;
        for (const auto& p : pages) n += qint64(p.texts.size());
        return n;
    }
};

RecordingSink record(const reports::ProducedReport& report) {
    RecordingSink recorded;
    reports::CountingSink counter;
    const auto counted = report.produce(counter, report.pageSize());
    report.produce(recorded, report.pageSize(), counted);
    return recorded;
}

// A minimal Qt program's drawing of recorded pages on a PDF writer like the report's.
void drawRecorded(const RecordingSink& recorded, const reports::ProducedReport& report,
                  const QString& path, bool glyphRuns) {
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageLayout(report.pageLayout());
    QPainter painter(&writer);
    const qreal scale = writer.logicalDpiX() / 72.0;
    auto scaled = [&](const QRectF& r) {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    };
    std::vector<QFont> fonts;
    for (int i = 0; i < 9; ++i)
        fonts.push_back(QFont(reports::ReportFonts::font(reports::PageSink::Style(i)), &writer));
    QHash<QString, QList<QGlyphRun>> shaped[9];
    int current = -1;
    bool first = true;
    for (const auto& page : recorded.pages) {
        if (!first) writer.newPage();
        first = false;
        for (const auto& t : page.texts) {
            const QRectF r = scaled(t.box);
            const int style = int(t.style);
            if (!glyphRuns) {
                if (style != current) painter.setFont(fonts[style]);
                current = style;
                painter.drawText(r, int(t.alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                                 t.text);
                continue;
            }
            auto it = shaped[style].find(t.text);
            if (it == shaped[style].end()) {
                QTextLayout layout(t.text, fonts[style], &writer);
                layout.beginLayout();
                QTextLine line = layout.createLine();
                layout.endLayout();
                it = shaped[style].insert(t.text, line.glyphRuns());
            }
            for (const QGlyphRun& run : *it) painter.drawGlyphRun(r.topLeft(), run);
        }
        painter.setPen(QPen(Qt::black, 0.75 * scale));
        for (const QLineF& l : page.rules) painter.drawLine(QLineF(l.p1() * scale, l.p2() * scale));
        for (const QRectF& b : page.boxes) painter.drawRect(scaled(b));
        if (page.writingLines.empty()) continue;
        painter.setPen(QPen(Qt::gray, 0.5 * scale));
        for (const QLineF& l : page.writingLines)
            painter.drawLine(QLineF(l.p1() * scale, l.p2() * scale));
    }
}

// The recorded pages through the report's own painting (PainterSink) on a PDF writer like the
// report's: its saving less the reading of the rows and the laying out of the pages.
void paintRecorded(const RecordingSink& recorded, const reports::ProducedReport& report,
                   const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageLayout(report.pageLayout());
    QPainter painter(&writer);
    reports::PainterSink sink(painter, writer);
    for (const auto& page : recorded.pages) {
        sink.beginPage();
        for (const auto& t : page.texts) sink.text(t.box, t.text, t.style, t.alignment);
        for (const QLineF& l : page.rules) sink.rule(l);
    }
}

// A report saved as PDF beside the minimal program drawing the same pages.
void measurePdf(const reports::ProducedReport& report, const QString& folder, int number,
                int runs) {
    const RecordingSink recorded = record(report);
    const QString pdf = folder + QStringLiteral("/report%1.pdf").arg(number);
    const QString plain = folder + QStringLiteral("/plain%1.pdf").arg(number);
    const std::vector<double> medians = inTurnMedians(
        runs, {[&] { report.savePdf(pdf); }, [&] { drawRecorded(recorded, report, plain, false); },
               [&] { drawRecorded(recorded, report, plain, true); },
               [&] { paintRecorded(recorded, report, plain); }});
    const double ours = medians[0];
    const double drawText = medians[1];
    const double glyphs = medians[2];
    std::printf(
        "report%-2d PDF %6zu pages %8lld texts: %8.0f ms (%6lld KB)  drawText %8.0f ms "
        "(%.2fx)  glyphs %8.0f ms (%.2fx) painted %8.0f ms\n",
        number, recorded.pages.size(), static_cast<long long>(recorded.texts()), ours,
        static_cast<long long>(QFileInfo(pdf).size() / 1024), drawText, ours / drawText, glyphs,
        ours / glyphs, medians[3]);
    QFile::remove(pdf);
    QFile::remove(plain);
}

// The minimal program alone on a report's pages, for a profiler: recorded first, then drawn
// with glyph runs.
void profileMinimalPdf(const reports::ProducedReport& report, const QString& path) {
    const RecordingSink recorded = record(report);
    drawRecorded(recorded, report, path, true);
}

void measurePreview(const std::shared_ptr<const reports::ProducedReport>& report);

// Every listed report saved as PDF beside the minimal program, or on the larger register the
// items listing alone and then its preview.
void measurePdfs(const QString& definitions, const QString& db,
                 const std::vector<std::pair<int, const char*>>& reportsRun, bool larger,
                 int runs) {
    KeepingViewer viewer;
    reports::ReportViewer::install(&viewer);
    reports::ReportEngine engine;
    engine.setDataSource([&] { return db; });
    const QString folder = QFileInfo(db).path();
    for (const auto& [number, what] : reportsRun) {
        if (larger && number != 1) continue;
        engine.setReportFile(definitions + QStringLiteral("/report%1.rpt").arg(number));
        if (engine.run() == 0) measurePdf(*viewer.last, folder, number, runs);
    }
    const bool listing = std::any_of(reportsRun.begin(), reportsRun.end(),
                                     [](const auto& r) { return r.first == 1; });
    if (larger && listing) {
        engine.setReportFile(definitions + QStringLiteral("/report1.rpt"));
        if (engine.run() == 0) measurePreview(viewer.last);
    }
    reports::ReportViewer::install(nullptr);
}

void measurePreview(const std::shared_ptr<const reports::ProducedReport>& report) {
    const long before = currentRssKb();
    QElapsedTimer timer;
    timer.start();
    auto* preview = new reports::ReportPreview(report);
    preview->show();
    QApplication::processEvents();
    const qint64 shown = timer.elapsed();
    const long afterShow = currentRssKb();
    // Leaf through the report: a hundred steps of a tenth of a page... to the last page.
    timer.restart();
    for (QScrollBar* bar : preview->findChildren<QScrollBar*>()) {
        if (bar->orientation() != Qt::Vertical || bar->maximum() == 0) continue;
        for (int step = 1; step <= 100; ++step) {
            bar->setValue(int(qint64(bar->maximum()) * step / 100));
            preview->repaint();
            QApplication::processEvents();
        }
    }
    const qint64 leafed = timer.elapsed();
    std::printf(
        "report1  preview: shown in %lld ms, +%ld KB; leafed to the end in %lld ms, "
        "+%ld KB in all\n",
        static_cast<long long>(shown), afterShow - before, static_cast<long long>(leafed),
        currentRssKb() - before);
    delete preview;
}

// Wall and CPU time of one piece of work, in milliseconds.
struct Sample {
    double wall = 0;
    double cpu = 0;
};

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Sample timed(const std::function<void()>& work) {
    QElapsedTimer timer;
    const double cpu = cpuMs();
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e6, cpuMs() - cpu};
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One report on one register: the run, raw and the rows alone, each timed once a round.
class ReportOnRegister {
public:
    ReportOnRegister(const QString& folder, const QString& dbPath, int number) : dbPath_(dbPath) {
        engine_.setDataSource([this] { return dbPath_; });
        engine_.setReportFile(folder + QStringLiteral("/report%1.rpt").arg(number));
        const auto definition = reports::ReportDefinitionReader::read(engine_.reportFile());
        reports::ReportRows rows(definition, dbPath_, store::Clock::today());
        mainText_ = rows.mainText();
        // Raw runs the report's SQL as a plain program would send it, ordered by the engine even
        // where the report reads a window in the table's order and sorts it itself.
        mainStatement_ = store::SqlText::parse(mainText_).statementText(
            store::SqlDialect(store::SqlDialect::Engine::Sqlite));
        detailText_ = rows.detailText();
        unmatched_ = rows.unmatchedText();
        link_ = definition.link;
    }

    // The run, raw and the rows alone (read and turned into printed values by the report's own
    // reader, not laid out: what the run spends beyond them is the laying out).
    void round(bool counted) {
        KeepingViewer viewer;
        reports::ReportViewer::install(&viewer);
        const Sample run = timed([&] { status_ = engine_.run(); });
        if (viewer.last) pages_ = viewer.last->countPages();
        reports::ReportViewer::install(nullptr);
        const Sample raw = timed(
            [&] { rawRead(dbPath_, mainText_, mainStatement_, detailText_, link_, unmatched_); });
        const Sample rows = timed([&] {
            const auto definition = reports::ReportDefinitionReader::read(engine_.reportFile());
            reports::ReportRows r(definition, dbPath_, store::Clock::today());
            r.walk([](const reports::ReportRow&, const reports::ReportRow&) {});
        });
        if (!counted) return;
        run_.push_back(run);
        raw_.push_back(raw);
        rows_.push_back(rows);
    }

    quint16 status() const { return status_; }
    QString errorText() const { return engine_.lastErrorText(); }
    int pages() const { return pages_; }
    double run(bool cpu = false) const { return medianOf(run_, cpu); }
    double raw(bool cpu = false) const { return medianOf(raw_, cpu); }
    double rows(bool cpu = false) const { return medianOf(rows_, cpu); }
    // The least wall time of the rounds: a busy machine only ever adds to a time.
    double bestRun() const { return least(run_); }
    double bestRaw() const { return least(raw_); }
    const std::vector<Sample>& runs() const { return run_; }
    const std::vector<Sample>& raws() const { return raw_; }

    // The text form of the report, laid out twice more (count and write): its time and size.
    std::pair<qint64, qint64> text() {
        KeepingViewer viewer;
        reports::ReportViewer::install(&viewer);
        engine_.run();
        reports::ReportViewer::install(nullptr);
        QElapsedTimer timer;
        timer.start();
        const qint64 kb = viewer.last ? viewer.last->text().size() * 2 / 1024 : 0;
        return {timer.elapsed(), kb};
    }

private:
    static double least(const std::vector<Sample>& samples) {
        double best = 1e300;
        for (const Sample& s : samples) best = std::min(best, s.wall);
        return best;
    }
    static double medianOf(const std::vector<Sample>& samples, bool cpu) {
        std::vector<double> values;
        for (const Sample& s : samples) values.push_back(cpu ? s.cpu : s.wall);
        return median(values);
    }

    QString dbPath_;
    reports::ReportEngine engine_;
    QString mainText_, mainStatement_, detailText_, link_, unmatched_;
    quint16 status_ = 0;
    int pages_ = 0;
    std::vector<Sample> run_, raw_, rows_;
};

void printOne(ReportOnRegister& r, int number, const char* what, bool text) {
    if (r.status() != 0) {
        std::printf("report%-2d %s: status %d %s\n", number, what, r.status(),
                    qPrintable(r.errorText()));
        return;
    }
    const double layout = std::max(0.0, r.run() - r.rows());
    const auto [textMs, textKb] = text ? r.text() : std::pair<qint64, qint64>{-1, 0};
    std::printf(
        "report%-2d %-30s pages %6d  run %6.0f ms (cpu %6.0f)  raw %6.0f ms (cpu %6.0f) (%.2fx)  "
        "layout %5.0f ms (%.2fx raw+layout)  text %5lld ms (%lld KB)  rss %6ld KB\n",
        number, what, r.pages(), r.run(), r.run(true), r.raw(), r.raw(true), r.run() / r.raw(),
        layout, r.run() / (r.raw() + layout), static_cast<long long>(textMs),
        static_cast<long long>(textKb), currentRssKb());
}

// The growth of the medians from the smaller register to the larger, wall and CPU, and the
// least and most of the growth of single rounds (each round times both registers).
void printGrowth(const ReportOnRegister& small, const ReportOnRegister& large, int number,
                 const char* what) {
    if (small.status() != 0 || large.status() != 0 || small.run() <= 0 || small.raw() <= 0) return;
    auto spread = [](const std::vector<Sample>& a, const std::vector<Sample>& b) {
        double least = 1e300, most = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            least = std::min(least, b[i].wall / a[i].wall);
            most = std::max(most, b[i].wall / a[i].wall);
        }
        return std::pair{least, most};
    };
    const auto [runLeast, runMost] = spread(small.runs(), large.runs());
    const auto [rawLeast, rawMost] = spread(small.raws(), large.raws());
    std::printf(
        "report%-2d %-30s run %5.1fx (cpu %5.1fx, best %5.1fx, rounds %4.1f-%4.1fx)  raw %5.1fx "
        "(cpu %5.1fx, best %5.1fx, rounds %4.1f-%4.1fx)  run/(raw+layout) %.2fx\n",
        number, what, large.run() / small.run(), large.run(true) / small.run(true),
        large.bestRun() / small.bestRun(), runLeast, runMost, large.raw() / small.raw(),
        large.raw(true) / small.raw(true), large.bestRaw() / small.bestRaw(), rawLeast, rawMost,
        large.run() / (large.raw() + std::max(0.0, large.run() - large.rows())));
}

// Each report on both registers, the smaller and the larger in turn within every round (which
// goes first alternates), after one round that is not counted.
void measureGrowth(const QString& definitions, const QStringList& dbs,
                   const std::vector<std::pair<int, const char*>>& reportsRun, int rounds) {
    std::vector<std::array<std::unique_ptr<ReportOnRegister>, 2>> measured;
    for (const auto& [number, what] : reportsRun) {
        auto& pair = measured.emplace_back();
        for (int s = 0; s < 2; ++s)
            pair[s] = std::make_unique<ReportOnRegister>(definitions, dbs[s], number);
        for (int round = 0; round <= rounds; ++round)
            for (int k = 0; k < 2; ++k) pair[(round + k) % 2]->round(round > 0);
    }
    for (int s = 0; s < 2; ++s) {
        std::printf("\n%s (medians of %d rounds):\n", qPrintable(dbs[s]), rounds);
        for (size_t i = 0; i < reportsRun.size(); ++i)
            printOne(*measured[i][s], reportsRun[i].first, reportsRun[i].second,
                     reportsRun[i].first == 1 || reportsRun[i].first == 12);
    }
    std::printf("\ngrowth from the smaller register to the larger:\n");
    for (size_t i = 0; i < reportsRun.size(); ++i)
        printGrowth(*measured[i][0], *measured[i][1], reportsRun[i].first, reportsRun[i].second);
}

}  // namespace

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(
            argc, argv,
            "reports_bench [--items N] [--actions-per-item K] [--pdf | --pdf-alone] [--pdf-runs R] "
            "[--definitions FOLDER] [--folder FOLDER] [--only 2,4,...] [--rounds R]"))
        return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is there
    QApplication app(argc, argv);
    int items = 100000;
    int perItem = 10;
    bool pdf = false;
    bool asPdf = false;
    bool asMinimalPdf = false;
    bool pdfAlone = false;
    int pdfRuns = 5;
    int profile = 0;
    int runs = 3;
    int rounds = 5;
    QString keep;
    QStringList only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--items" && i + 1 < argc)
            items = std::atoi(argv[++i]);
        else if (a == "--actions-per-item" && i + 1 < argc)
            perItem = std::atoi(argv[++i]);
        else if (a == "--pdf")
            pdf = true;
        else if (a == "--as-pdf")
            asPdf = true;
        else if (a == "--as-minimal-pdf")
            asMinimalPdf = true;
        else if (a == "--pdf-alone")
            pdf = pdfAlone = true;
        else if (a == "--pdf-runs" && i + 1 < argc)
            pdfRuns = std::max(1, std::atoi(argv[++i]));
        else if (a == "--profile" && i + 1 < argc)
            profile = std::atoi(argv[++i]);
        else if (a == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (a == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc)
            only = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','));
        else if (a == "--folder" && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--definitions")
            ++i;
    }
    const QDate today(2024, 3, 1);
    store::Clock::setToday(today);
    // The build puts the report definitions in the program folder, beside bench/.
    QString definitions = QCoreApplication::applicationDirPath() + QStringLiteral("/../program");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--definitions")
            definitions = QString::fromLocal8Bit(argv[i + 1]);

    std::vector<std::pair<int, const char*>> reportsRun = {
        {1, "items listing"},
        {6, "items by location"},
        {2, "actions overdue"},
        {4, "overdue within a week"},
        {3, "overdue within a month"},
        {11, "input sheets within a month"},
        {12, "all actions by item"},
        {13, "all actions by location"},
        {14, "all actions by department"},
        {15, "all actions by action req'd"},
        {5, "history in item order"},
    };
    if (!only.isEmpty())
        std::erase_if(reportsRun,
                      [&](const auto& r) { return !only.contains(QString::number(r.first)); });
    std::vector<std::unique_ptr<QTemporaryDir>> temporaries;
    QStringList dbs;
    const std::vector<int> sizes = {items / 10, items};
    if (!keep.isEmpty()) QDir().mkpath(keep);
    for (int size : sizes) {
        if (profile && size != sizes.back()) continue;
        const QString folder =
            keep.isEmpty() ? temporaries.emplace_back(std::make_unique<QTemporaryDir>())->path()
                           : keep;
        QDir dir(folder);
        const QString db = keep.isEmpty()
                               ? dir.filePath(QStringLiteral("ostrel.mdb"))
                               : dir.filePath(size == sizes.back() ? QStringLiteral("large.mdb")
                                                                   : QStringLiteral("small.mdb"));
        QElapsedTimer timer;
        timer.start();
        if (!QFileInfo::exists(db)) fill(db, size, perItem, today);
        std::printf("\n%d items, %d actions, %d history rows (built in %lld ms)\n", size,
                    size * perItem, size, static_cast<long long>(timer.elapsed()));
        if (profile) {
            KeepingViewer viewer;
            reports::ReportViewer::install(&viewer);
            reports::ReportEngine engine;
            engine.setDataSource([&] { return db; });
            engine.setReportFile(definitions + QStringLiteral("/report%1.rpt").arg(profile));
            for (int i = 0; i < runs; ++i) {
                if (engine.run() != 0) {
                    std::printf("%s\n", qPrintable(engine.lastErrorText()));
                    return 1;
                }
                if (asPdf) viewer.last->savePdf(dir.filePath(QStringLiteral("profile.pdf")));
                if (asMinimalPdf)
                    profileMinimalPdf(*viewer.last, dir.filePath(QStringLiteral("profile.pdf")));
            }
            reports::ReportViewer::install(nullptr);
            return 0;
        }
        dbs << db;
        if (pdf || pdfAlone)
            measurePdfs(definitions, db, reportsRun, size == sizes.back(), pdfRuns);
        std::printf("peak rss so far %ld KB\n", peakRssKb());
    }
    if (pdfAlone) return 0;
    measureGrowth(definitions, dbs, reportsRun, rounds);
    return 0;
}
