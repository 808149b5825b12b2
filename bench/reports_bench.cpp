// Produces reports over a large register and prints how long each pass takes and how much
// memory the process holds, at two sizes, so that the growth with the number of rows shows.
//
//   reports_bench [--items N] [--actions-per-item K] [--pdf] [--definitions FOLDER]
//
// For each size the register is built in a temporary folder (the program's layout, then plain
// sqlite3 inserts in one transaction). A run is what the reports form's button does: read the
// definition and lay out every page once to count them. "text" lays the pages out twice more
// (count and write). --pdf also saves the item listing as PDF (both passes, real painting).
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "reports/ProducedReport.h"
#include "reports/ReportEngine.h"
#include "reports/ReportViewer.h"
#include "store/Clock.h"
#include "store/DatabaseFile.h"
#include "store/ShortDate.h"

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

void measure(const QString& folder, const QString& dbPath, int number, const char* what,
             bool text) {
    KeepingViewer viewer;
    reports::ReportViewer::install(&viewer);
    reports::ReportEngine engine;
    engine.setDataSource([&] { return dbPath; });
    engine.setReportFile(folder + QStringLiteral("/report%1.rpt").arg(number));
    QElapsedTimer timer;
    timer.start();
    const quint16 status = engine.run();
    const qint64 runMs = timer.elapsed();
    if (status != 0) {
        std::printf("report%-2d %s: status %d %s\n", number, what, status,
                    qPrintable(engine.lastErrorText()));
        reports::ReportViewer::install(nullptr);
        return;
    }
    const int pages = viewer.last->countPages();
    qint64 textMs = -1;
    qint64 textKb = 0;
    if (text) {
        timer.restart();
        textKb = viewer.last->text().size() * 2 / 1024;
        textMs = timer.elapsed();
    }
    std::printf("report%-2d %-34s pages %7d  run %7lld ms  text %7lld ms (%lld KB)  rss %6ld KB\n",
                number, what, pages, static_cast<long long>(runMs), static_cast<long long>(textMs),
                static_cast<long long>(textKb), currentRssKb());
    reports::ReportViewer::install(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int items = 100000;
    int perItem = 10;
    bool pdf = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--items" && i + 1 < argc)
            items = std::atoi(argv[++i]);
        else if (a == "--actions-per-item" && i + 1 < argc)
            perItem = std::atoi(argv[++i]);
        else if (a == "--pdf")
            pdf = true;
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

    for (int size : {items / 10, items}) {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("ostrel.mdb"));
        QElapsedTimer timer;
        timer.start();
        fill(db, size, perItem, today);
        std::printf("\n%d items, %d actions, %d history rows (built in %lld ms)\n", size,
                    size * perItem, size, static_cast<long long>(timer.elapsed()));
        measure(definitions, db, 1, "items listing", true);
        measure(definitions, db, 6, "items by location", false);
        measure(definitions, db, 2, "actions overdue", false);
        measure(definitions, db, 3, "overdue within a month", false);
        measure(definitions, db, 11, "input sheets within a month", false);
        measure(definitions, db, 12, "all actions by item", true);
        measure(definitions, db, 13, "all actions by location", false);
        measure(definitions, db, 15, "all actions by action req'd", false);
        measure(definitions, db, 5, "history in item order", false);
        if (pdf) {
            KeepingViewer viewer;
            reports::ReportViewer::install(&viewer);
            reports::ReportEngine engine;
            engine.setDataSource([&] { return db; });
            engine.setReportFile(definitions + QStringLiteral("/report1.rpt"));
            if (engine.run() == 0) {
                timer.restart();
                viewer.last->savePdf(dir.filePath(QStringLiteral("report1.pdf")));
                std::printf(
                    "report1  saved as PDF in %lld ms (%lld KB file), rss %ld KB\n",
                    static_cast<long long>(timer.elapsed()),
                    static_cast<long long>(QFileInfo(dir.filePath("report1.pdf")).size() / 1024),
                    currentRssKb());
            }
            reports::ReportViewer::install(nullptr);
        }
        std::printf("peak rss so far %ld KB\n", peakRssKb());
    }
    return 0;
}
