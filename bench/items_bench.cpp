// The item window on a large register: opening it, moves of the record navigator, and for each
// of the six index options the option itself, a Find in the middle of its order and the move
// after it; on 1,000 and on 100,000 items, beside one raw read of the whole table. Figures that
// stay flat from the small register to the large one show that nothing reads the table whole.
//
//   items_bench [folder]   registers are built once under folder (default /tmp/ostrel-items-bench)
//
// Form figures time the handler (what runs on the click), not the painting that follows.

#include <sqlite3.h>
#include "bench/BenchHelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/BenchSupport.h"
#include "items/RegisterItemForms.h"
#include "store/files/ProgramFolder.h"
#include "store/layout/DatabaseFile.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Dialogs.h"

using namespace ostrel;

namespace {

using ostrel::bench::check;
using ostrel::bench::medianMs;
using ostrel::bench::QuietDialogs;

// Builds one register per size and times the item window on it by clicking its real buttons. For
// each size main calls measure, which fills the database if its file is absent, points
// ProgramFolder at the folder and drives the form found in FormRegistry. Its medians come back in
// a Figures, and main prints the two sets side by side. The order of calls matters: the quiet
// dialogs and the folder are set before the form opens, and the form is closed before either is
// changed.
const char* const Groups[] = {"Calipers", "Gauges", "Lathes", "Mills",  "Drills",
                              "Scales",   "Torque", "Meters", "Hoists", "Pumps"};
const char* const Departments[] = {"Production", "Quality",   "Maintenance",
                                   "Stores",     "Tool room", "Laboratory"};

// Items stored in a shuffled order, so that no index order is the stored one.
void buildRegister(const QString& path, int items) {
    sqlite3* db = ostrel::bench::openForFilling(path);
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "insert into itemtable (item, description, \"group\", location, "
                             "datepurchased, serialno, department, status, user1, user2) values "
                             "(?, ?, ?, ?, '2015-03-01', ?, ?, 'In service', ?, ?)",
                             -1, &st, nullptr),
          db);
    // A shuffle from the end down: each place swaps with a random one at or below it, so every
    // number from 0 to items - 1 is still stored exactly once.
    std::vector<int> order(items);
    for (int i = 0; i < items; ++i) order[i] = i;
    // The fixed seed gives the same register on each build. The 32-bit arithmetic wraps by design:
    // the first step takes 2024 to 87935527, which shifted right by 8 is 343498, so with 1,000
    // items the first swap is order[999] with order[498].
    std::uint32_t lcg = 2024;
    auto rnd = [&lcg](int n) {
        lcg = lcg * 1664525u + 1013904223u;
        return int((lcg >> 8) % unsigned(n));
    };
    for (int i = items - 1; i > 0; --i) std::swap(order[i], order[rnd(i + 1)]);
    // The UTF-8 bytes die when the lambda returns, before the step, so SQLite has to take its own
    // copy (SQLITE_TRANSIENT).
    auto text = [st](int pos, const QString& v) {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(st, pos, b.constData(), b.size(), SQLITE_TRANSIENT);
    };
    for (int n : order) {
        text(1, QString("ITM-%1").arg(n, 6, 10, QChar('0')));
        text(2, QString("Item number %1").arg(n));
        // The 10 here and the 6 for Departments are the lengths of those arrays; change them
        // together.
        text(3, Groups[rnd(10)]);
        text(4, QString("Site %1").arg(rnd(40), 2, 10, QChar('0')));
        text(5, QString("SN%1").arg(rnd(1000000)));
        text(6, Departments[rnd(6)]);
        text(7, QString("U1-%1").arg(rnd(items), 6, 10, QChar('0')));
        text(8, QString("U2-%1").arg(rnd(items), 6, 10, QChar('0')));
        check(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Nothing here begins a transaction, so this commit relies on openForFilling having left one
    // open.
    check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// A single read, not a median. The clock covers preparing and stepping but not opening the file,
// and asking for the size of each column makes SQLite fetch every value. A table without rows
// gives 0.
double rawReadAllMs(const QString& path) {
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    sqlite3_stmt* st = nullptr;
    QElapsedTimer t;
    t.start();
    check(sqlite3_prepare_v2(db, "select * from itemtable order by item", -1, &st, nullptr), db);
    qint64 bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) bytes += sqlite3_column_bytes(st, c);
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return bytes > 0 ? ms : 0;
}

// Times in milliseconds. Place o in each array belongs to the button named Option(o + 1), and
// found holds the item shown after that option's Find.
struct Figures {
    double rawRead = 0, open = 0, next = 0, last = 0;
    double option[6] = {}, find[6] = {}, afterFind[6] = {};
    QString found[6];
};

const char* const OptionCaptions[] = {"Item", "group", "site", "Dept", "User1", "User2"};

Figures measure(const QString& folder, int items) {
    const QString path = folder + "/ostrel.mdb";
    // An existing file is used as it stands, so a change to buildRegister takes effect only once
    // the old folder is removed.
    if (!QFile::exists(path)) {
        QDir().mkpath(folder);
        std::printf("building a register of %d items in %s ...\n", items, qPrintable(folder));
        std::fflush(stdout);
        buildRegister(path, items);
    }
    store::ProgramFolder::setPath(folder);
    QuietDialogs dialogs;
    // The pointer is to a local object, which is why it is taken out again before this function
    // returns.
    widgets::Dialogs::install(&dialogs);
    auto& registry = widgets::FormRegistry::instance();
    Figures fig;
    fig.rawRead = rawReadAllMs(path);

    // The first function runs untimed before each round. No event loop runs here, so the deferred
    // deletions are sent by hand; otherwise closed forms would pile up. The seventh form stays
    // open for the measurements below.
    fig.open = medianMs(
        7,
        [&] {
            registry.closeAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        [&] { registry.show("itemform"); });
    // Fetched only now, because every round above closed the form of the round before it.
    widgets::Form* f = registry.form("itemform");
    auto* nav = f->findChild<QWidget*>("datPrimaryRSNavigator");
    auto* next = nav->findChild<QAbstractButton*>("next");
    auto* last = nav->findChild<QAbstractButton*>("last");
    auto* first = nav->findChild<QAbstractButton*>("first");
    auto* findButton = f->findChild<QAbstractButton*>("findc");
    auto* itemBox = f->findChild<QLineEdit*>("txtFields(0)");
    fig.next = medianMs(41, nullptr, [&] { next->click(); });
    // Going back to the first record, untimed, makes each click on last a real jump through the
    // whole order.
    fig.last = medianMs(
        11, [&] { first->click(); }, [&] { last->click(); });

    // A key in the middle of each order.
    const QString middles[] = {QString("ITM-%1").arg(items / 2, 6, 10, QChar('0')),
                               "Meters",
                               "Site 20",
                               "Quality",
                               QString("U1-%1").arg(items / 2, 6, 10, QChar('0')),
                               QString("U2-%1").arg(items / 2, 6, 10, QChar('0'))};
    // The fixed keys halve their lists: Meters is sixth of the ten groups in alphabetical order,
    // Quality fourth of the six departments, and Site 20 has 20 of the 40 sites before it. A
    // change to those lists moves the middle.
    for (int o = 0; o < 6; ++o) {
        auto* option = f->findChild<QRadioButton*>(QString("Option%1").arg(o + 1));
        fig.option[o] = medianMs(11, nullptr, [&] { option->click(); });
        // The key reaches Find only through the dialogs object, so it is set before the button is
        // clicked.
        dialogs.findText = middles[o];
        fig.find[o] = medianMs(11, nullptr, [&] { findButton->click(); });
        // Read before the next measurement, whose moves leave the found record.
        fig.found[o] = itemBox->text();
        // Finding again before each round makes every move start from the same record, not from
        // wherever the last one ended.
        fig.afterFind[o] = medianMs(
            11, [&] { findButton->click(); }, [&] { next->click(); });
    }
    // The form must be gone before the next size switches the program folder.
    registry.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    widgets::Dialogs::install(nullptr);
    return fig;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before QApplication exists, so asking for help needs no display.
    if (ostrel::bench::answersHelp(argc, argv,
                                   "items_bench [FOLDER]   (registers built once under FOLDER, "
                                   "default /tmp/ostrel-items-bench)"))
        return 0;
    QApplication app(argc, argv);
    const QString base =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/ostrel-items-bench");
    items::registerItemForms(widgets::FormRegistry::instance());
    const int sizes[] = {1000, 100000};
    Figures figs[2];
    for (int s = 0; s < 2; ++s)
        figs[s] = measure(base + QString("/items-%1").arg(sizes[s]), sizes[s]);

    std::printf("\nitemform, median ms per handler        %10s %10s\n", "1,000", "100,000");
    auto row = [&](const char* what, double a, double b) {
        std::printf("  %-38s %10.3f %10.3f\n", what, a, b);
    };
    row("raw read of the whole table (sqlite)", figs[0].rawRead, figs[1].rawRead);
    row("open the form (Load and first show)", figs[0].open, figs[1].open);
    row("navigator: next", figs[0].next, figs[1].next);
    row("navigator: last", figs[0].last, figs[1].last);
    for (int o = 0; o < 6; ++o) {
        // A QString, so that the literals can be joined to it. The joined temporaries live until
        // row returns, which keeps the pointers from qPrintable valid.
        const QString caption = OptionCaptions[o];
        row(qPrintable("option " + caption + ": choose, first"), figs[0].option[o],
            figs[1].option[o]);
        row(qPrintable("option " + caption + ": Find (middle key)"), figs[0].find[o],
            figs[1].find[o]);
        row(qPrintable("option " + caption + ": next after Find"), figs[0].afterFind[o],
            figs[1].afterFind[o]);
    }
    std::printf("\nFind in the large register landed on:");
    for (int o = 0; o < 6; ++o) std::printf(" %s", qPrintable(figs[1].found[o]));
    std::printf("\n");
    return 0;
}
