// Times bringing a register of an earlier layout version up to date: the first opening of a copy
// of the file (the copy kept beside it, the tables rebuilt with every row's order keys).
//
//   layout_upgrade_bench FILE     (FILE is left as it is)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include "bench/BenchHelp.h"

#include "store/base/EngineError.h"
#include "store/engine/Connection.h"
#include "store/layout/LayoutVersion.h"
#include "store/layout/RegisterOpener.h"
#include "store/schema/Schema.h"

using namespace ostrel::store;

// Upgrades a scratch copy named after FILE and opens it three times: once for the upgrade, once
// for the cost of a plain opening, and once untimed to report the layout and the row counts. It
// returns 2 for wrong arguments, 1 for a file it can't read or copy or for an engine error, and 0
// otherwise.
int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(argc, argv,
                                   "layout_upgrade_bench FILE   (FILE is left as it is)"))
        return 0;
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: layout_upgrade_bench FILE\n");
        return 2;
    }
    const QString source = app.arguments()[1];
    const QString path = source + QStringLiteral(".upgrade.mdb");
    // Read from the source now, since the upgrade changes the copy; it also names the kept copy to
    // remove at the end.
    const std::optional<int> version = LayoutVersion::of(source);
    // QFile::copy never overwrites, so a leftover from an earlier run must go first.
    QFile::remove(path);
    if (!version || !QFile::copy(source, path)) {
        std::fprintf(stderr, "layout_upgrade_bench: can't read or copy %s\n", qPrintable(source));
        return 1;
    }
    int result = 0;
    try {
        QElapsedTimer timer;
        timer.start();
        { Connection db = RegisterOpener::open(path); }
        // Taken after the block, so closing the connection is counted too.
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        { Connection again = RegisterOpener::open(path); }
        const double reopen = double(timer.nsecsElapsed()) / 1e6;
        Connection db = RegisterOpener::open(path);
        std::printf("%s: layout %d -> %d in %.0f ms; opening afterwards %.2f ms\n",
                    qPrintable(source), *version, LayoutVersion::of(db), ms, reopen);
        for (const TableDef& t : Schema::tables()) {
            auto count = db.prepare("SELECT count(*) FROM \"" + t.name + "\"");
            count->step();
            std::printf("  %-16s %10lld rows\n", qPrintable(t.name), count->int64(0));
        }
    } catch (const EngineError& e) {
        std::fprintf(stderr, "layout_upgrade_bench: %s\n", qPrintable(e.text()));
        result = 1;
    }
    // The connection closed with the try block, so the files are free to delete.
    QFile::remove(path);
    QFile::remove(LayoutVersion::copyPath(path, *version));
    return result;
}
