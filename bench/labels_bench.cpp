// Item labels as PDF for 1,000 and for 10,000 items (A4, 21 a sheet, the QR code of each
// reference): reading the labels from the register and writing the PDF, which should grow
// linearly with the items (at most 12 times the time for 10 times the items). Medians of three.
//
//   labels_bench [folder]   the two registers are built once under folder (default
//                           /tmp/ostrel-labels-bench)

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "reports/labels/ItemLabels.h"
#include "reports/labels/LabelPages.h"
#include "store/layout/RegisterOpener.h"

using namespace ostrel;

namespace {

using bench::check;

// Items with a calibration due and an inspection each.
void buildRegister(const QString& path, int items) {
    sqlite3* db = bench::openForFilling(path);
    sqlite3_stmt* item = nullptr;
    sqlite3_stmt* action = nullptr;
    check(sqlite3_prepare_v2(db,
                             "insert into itemtable (item, description, location) values "
                             "(?, ?, 'Laboratory')",
                             -1, &item, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "insert into ostreltable (item, actionreqd, operative, lastdate, "
                             "nextdate, opertemp) values (?, ?, 'Jones', '2024-01-10', ?, "
                             "'Patel')",
                             -1, &action, nullptr),
          db);
    auto text = [](sqlite3_stmt* st, int pos, const QByteArray& b) {
        sqlite3_bind_text(st, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    for (int i = 0; i < items; ++i) {
        const QByteArray ref = "GAUGE-" + QByteArray::number(i).rightJustified(6, '0');
        text(item, 1, ref);
        text(item, 2, "Pressure gauge 0-" + QByteArray::number(10 + i % 90) + " bar, class 0.6");
        check(sqlite3_step(item), db);
        sqlite3_reset(item);
        for (const char* name : {"Calibration", "Inspection"}) {
            text(action, 1, ref);
            text(action, 2, name);
            text(action, 3, QDate(2025, 1, 1).addDays(i % 365).toString(Qt::ISODate).toUtf8());
            check(sqlite3_step(action), db);
            sqlite3_reset(action);
        }
    }
    sqlite3_finalize(item);
    sqlite3_finalize(action);
    check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/ostrel-labels-bench");
    QDir().mkpath(folder);
    double times[2] = {0, 0};
    const int sizes[2] = {1000, 10000};
    for (int n = 0; n < 2; ++n) {
        const QString path = folder + QStringLiteral("/labels%1.mdb").arg(sizes[n]);
        if (!QFile::exists(path)) buildRegister(path, sizes[n]);
        store::RegisterOpener::open(path);  // the order keys the plain inserts left out
        const QString pdf = folder + QStringLiteral("/labels%1.pdf").arg(sizes[n]);
        int pages = 0;
        times[n] = bench::medianMs(3, [&] {
            store::Connection db =
                store::RegisterOpener::open(path, store::Connection::Access::ReadOnly);
            const reports::LabelPages labels(reports::ItemLabels::read(db, {}),
                                             reports::LabelSheet::byKey(QStringLiteral("a4-21")),
                                             reports::LabelPages::Kind::ItemLabels);
            labels.savePdf(pdf);
            pages = labels.pageCount();
        });
        std::printf("%6d items, %4d pages: %9.1f ms, PDF %lld kB\n", sizes[n], pages, times[n],
                    QFile(pdf).size() / 1024);
    }
    std::printf("ratio for 10 times the items: %.2f (at most 12)\n", times[1] / times[0]);
    return 0;
}
