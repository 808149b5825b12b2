#pragma once

// Pieces the benchmarks share: a dialog seam that answers every box without showing it, a check
// that stops a benchmark at the first failing sqlite3 call, a register opened for filling, and
// median timers.

#include <sqlite3.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "store/layout/DatabaseFile.h"
#include "widgets/seams/Dialogs.h"

namespace ostrel::bench {

// Answers every box with its default and every input box with findText; counts the messages.
class QuietDialogs : public widgets::Dialogs {
public:
    QString findText;
    int messages = 0;
    Answer message(const QString&, const QString&, Buttons b, int def) override {
        ++messages;
        if (b == Buttons::OkCancel) return def == 1 ? Answer::Ok : Answer::Cancel;
        return b == Buttons::YesNo ? (def == 1 ? Answer::Yes : Answer::No) : Answer::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return findText; }
};

inline void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// A handle opened as a plain program that works on a register opens it: its pragmas run (the
// program's journal, syncing and page cache) and the file's layout read, which the engine does
// for the first statement, with the layout version beside it.
inline sqlite3* openAsAProgram(const QString& path, int flags = SQLITE_OPEN_READWRITE) {
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr), db);
    check(sqlite3_exec(db,
                       "select 1 from sqlite_master limit 1; pragma user_version; pragma "
                       "journal_mode = delete; pragma synchronous = "
                       "full; pragma cache_size = -16384",
                       nullptr, nullptr, nullptr),
          db);
    return db;
}

// A new register with the program's layout, open for filling in one fast transaction (no
// journal, no syncing); the caller commits and closes it.
inline sqlite3* openForFilling(const QString& path) {
    store::DatabaseFile::create(path);
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    check(sqlite3_exec(db, "pragma journal_mode=off; pragma synchronous=off; begin", nullptr,
                       nullptr, nullptr),
          db);
    return db;
}

// The median of `runs` timed runs of `run`, in milliseconds; `before` (when given) runs untimed
// ahead of each.
inline double medianMs(int runs, const std::function<void()>& before,
                       const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (before) before();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline double medianMs(int runs, const std::function<void()>& run) {
    return medianMs(runs, nullptr, run);
}

// Medians of `runs` timed runs each of a and b, run in turn (a, b, a, b...) so that a slow spell
// of the machine falls on both alike; a `before` runs untimed ahead of its own run.
using Paired = std::pair<double, double>;
inline Paired pairedMedianMs(int runs, const std::function<void()>& beforeA,
                             const std::function<void()>& a, const std::function<void()>& beforeB,
                             const std::function<void()>& b) {
    std::vector<double> timesA, timesB;
    auto timed = [](const std::function<void()>& before, const std::function<void()>& run) {
        if (before) before();
        QElapsedTimer timer;
        timer.start();
        run();
        return timer.nsecsElapsed() / 1e6;
    };
    for (int i = 0; i < runs; ++i) {
        timesA.push_back(timed(beforeA, a));
        timesB.push_back(timed(beforeB, b));
    }
    std::sort(timesA.begin(), timesA.end());
    std::sort(timesB.begin(), timesB.end());
    return {timesA[timesA.size() / 2], timesB[timesB.size() / 2]};
}

}  // namespace ostrel::bench
