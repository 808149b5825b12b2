#pragma once

// Pieces the benchmarks share: a dialog seam that answers every box without showing it, a check
// that stops a benchmark at the first failing sqlite3 call, and a median timer.

#include <sqlite3.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "widgets/Dialogs.h"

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

}  // namespace ostrel::bench
