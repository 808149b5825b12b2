#pragma once

// Pieces the benchmarks share: a dialog seam that answers every box without showing it, and a
// check that stops a benchmark at the first failing sqlite3 call.

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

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

}  // namespace ostrel::bench
