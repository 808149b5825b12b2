// Several copies of the program writing the same few scheduled actions at once, for a while:
// each either changes an action through a data control (a counter in its comments goes up by
// one) or does it (a history row and the action's new dates, in one transaction), always over
// the row as it read it. At the end every change a copy was told was stored is in the file, and
// nothing else: the counters add up to the changes stored and the history holds one row per
// action done. A refused change (another copy wrote the row first) is counted, not retried.
//
//     concurrency_stress [--processes N] [--seconds S] [--rows R] [FILE]
//
// FILE (by default a new one under /tmp) must not exist yet; it may also name a register on a
// PostgreSQL server (postgresql://…), whose database must exist and be empty.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include "bench/BenchHelp.h"

#include "actions/DoneActionStore.h"
#include "bench/BenchSupport.h"
#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/engine/postgres/ServerRegister.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"

using namespace ostrel;

namespace {

struct Tally {
    qint64 changed = 0, done = 0, refused = 0, busy = 0;
    // Writes whose answer was lost (a server that went down as it committed): stored or not.
    qint64 changedInDoubt = 0, doneInDoubt = 0;
};

// A register on a server: its database must exist and be empty.
void fillServer(const QString& path, int rows) {
    store::DatabaseFile::create(path);
    store::Connection db = store::RegisterOpener::open(path);
    db.transaction([&] {
        for (int i = 0; i < rows; ++i)
            db.execute(
                "insert into ostreltable (item, actionreqd, period, lastdate, nextdate, "
                "comments) values (?, 'Calibrate', 'Monthly', '2026-01-01', '2026-01-31', "
                "'0')",
                {QString("EQ-%1").arg(i, 3, 10, QChar('0'))});
        db.execute("insert into periodtable (period, days) values ('Monthly', 30)");
    });
}

void fill(const QString& path, int rows) {
    if (store::ServerRegister::isServer(path)) return fillServer(path, rows);
    sqlite3* db = bench::openForFilling(path);
    sqlite3_stmt* st = nullptr;
    bench::check(sqlite3_prepare_v2(db,
                                    "insert into ostreltable (item, actionreqd, period, lastdate, "
                                    "nextdate, comments) values (?, 'Calibrate', 'Monthly', "
                                    "'2026-01-01', '2026-01-31', '0')",
                                    -1, &st, nullptr),
                 db);
    for (int i = 0; i < rows; ++i) {
        const QByteArray item = QString("EQ-%1").arg(i, 3, 10, QChar('0')).toUtf8();
        sqlite3_bind_text(st, 1, item.constData(), -1, SQLITE_TRANSIENT);
        bench::check(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::check(sqlite3_exec(db,
                              "insert into periodtable (period, days) values ('Monthly', 30); "
                              "commit",
                              nullptr, nullptr, nullptr),
                 db);
    sqlite3_close(db);
}

// One copy of the program: writes until its time is up and prints what it was told.
Tally work(const QString& path, int seconds, int rows, quint32 seed) {
    QRandomGenerator random(seed);
    store::DataControl actions("Data1");
    actions.setMode(store::DataControl::Mode::Table);
    actions.setDatabaseName(path);
    actions.setRecordSource("ostreltable");
    actions.refresh();
    actions.setIndex("itemindex");
    actions::DoneActionStore doneStore(path);
    Tally tally;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000) {
        const QString item = QString("EQ-%1").arg(random.bounded(rows), 3, 10, QChar('0'));
        const bool doIt = random.bounded(2) == 0;
        try {
            actions.seek("=", item);                // reads the row as it is now
            QThread::usleep(random.bounded(2000));  // the user types, others write meanwhile
            if (doIt) {
                actions::DoneAction done;
                done.item = item;
                done.actionreqd = QStringLiteral("Calibrate");
                done.date = QDate(2026, 1, 1).addDays(random.bounded(300)).toString(Qt::ISODate);
                done.results = QStringLiteral("done");
                done.operative = QStringLiteral("Stress");
                done.actionRow = actions.bookmark();
                done.lastdate = done.date;
                done.nextdate = QDate::fromString(done.date.toString(), Qt::ISODate)
                                    .addDays(30)
                                    .toString(Qt::ISODate);
                done.opertemp = done.operative;
                done.actionAsRead = actions.fieldsAsRead();
                doneStore.store(done);
                ++tally.done;
            } else {
                actions.edit();
                const int count = actions.field("comments").toInt();
                actions.setField("comments", QString::number(count + 1));
                actions.update();
                ++tally.changed;
            }
        } catch (const store::EngineError& e) {
            if (e.number() == store::errors::ChangedByOther ||
                e.number() == store::errors::DeletedByOther)
                ++tally.refused;
            else if (e.number() == store::errors::Locked)
                ++tally.busy;
            else if (e.number() == store::errors::InDoubt)
                ++(doIt ? tally.doneInDoubt : tally.changedInDoubt);
            else
                std::fprintf(stderr, "worker: %d %s\n", e.number(), qPrintable(e.text()));
            actions.cancelUpdate();
        }
    }
    return tally;
}

}  // namespace

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(argc, argv,
                                   "concurrency_stress [--processes N] [--seconds S] [--rows R] "
                                   "[FILE|SERVER]"))
        return 0;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    auto option = [&](const QString& name, int fallback) {
        const int i = args.indexOf(name);
        if (i < 0 || i + 1 >= args.size()) return fallback;
        const int value = args.at(i + 1).toInt();
        args.remove(i, 2);
        return value;
    };
    if (args.value(0) == "--worker") {
        const Tally t = work(args.value(1), args.value(2).toInt(), args.value(3).toInt(),
                             args.value(4).toUInt());
        std::printf("%lld %lld %lld %lld %lld %lld\n", t.changed, t.done, t.refused, t.busy,
                    t.changedInDoubt, t.doneInDoubt);
        return 0;
    }
    const int processes = option("--processes", 8);
    const int seconds = option("--seconds", 60);
    const int rows = option("--rows", 20);
    QTemporaryDir scratch(QDir::tempPath() + "/ostrel-stress-XXXXXX");
    const QString path = args.isEmpty() ? scratch.filePath("stress.mdb") : args.first();
    fill(path, rows);

    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < processes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(app.applicationFilePath(), {"--worker", path, QString::number(seconds),
                                             QString::number(rows), QString::number(1000 + i)});
        copies.push_back(std::move(p));
    }
    Tally total;
    for (auto& p : copies) {
        p->waitForFinished(-1);
        const QStringList n = QString::fromUtf8(p->readAllStandardOutput()).split(' ');
        std::fputs(p->readAllStandardError().constData(), stderr);
        total.changed += n.value(0).toLongLong();
        total.done += n.value(1).toLongLong();
        total.refused += n.value(2).toLongLong();
        total.busy += n.value(3).toLongLong();
        total.changedInDoubt += n.value(4).toLongLong();
        total.doneInDoubt += n.value(5).toLongLong();
    }

    store::Connection file = store::RegisterOpener::open(path);
    auto scalar = [&](const char* sql) {
        auto st = file.prepare(sql);
        return st->step() ? st->int64(0) : -1;
    };
    const qint64 counted = scalar("select sum(cast(comments as integer)) from ostreltable");
    const qint64 history = scalar("select count(*) from historytable");
    std::printf(
        "%d processes, %d s, %d actions: %lld changes and %lld actions done were stored, %lld "
        "refused as written by another copy meanwhile, %lld found the file busy\n",
        processes, seconds, rows, total.changed, total.done, total.refused, total.busy);
    std::printf("%lld changes and %lld actions done were in doubt (their answer was lost)\n",
                total.changedInDoubt, total.doneInDoubt);
    std::printf("in the file: counters add up to %lld, %lld history rows\n", counted, history);
    // A write in doubt may be in the file or not: neither is a loss.
    const bool whole = counted >= total.changed &&
                       counted <= total.changed + total.changedInDoubt && history >= total.done &&
                       history <= total.done + total.doneInDoubt;
    std::printf("%s\n", whole ? "nothing lost, nothing extra"
                              : "MISMATCH: a change was lost or stored twice");
    return whole ? 0 : 1;
}
