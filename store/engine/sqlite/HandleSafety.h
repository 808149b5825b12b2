#pragma once

#include <atomic>

struct sqlite3;

namespace ostrel::store {

// What every handle on a register file is opened with, so that a file someone sent is data and
// nothing more: the file's own layout is not trusted (functions and virtual tables that are not
// marked harmless can't be used from its triggers and views), the engine's defensive mode is on
// (no writes to the layout's table, no changing its version by hand), no extension is loaded from
// C or SQL, the FTS3 tokenizer can't be set from SQL, a text or blob is at most LengthLimit bytes,
// and each call into the engine is bounded: a progress handler stops a call that does more than
// WorkLimit steps of the engine's machine, or one whose thread was asked to stop (StopScope).
class HandleSafety {
public:
    static constexpr long long WorkLimit = 4'000'000'000;
    static constexpr int LengthLimit = 100'000'000;

    static void apply(sqlite3* db);
    // Opens a file as sqlite3_open_v2 does, then applies the settings above.
    static int open(const char* path, sqlite3** db, int flags);
    // A call into the engine starts on this thread: its work is counted from here.
    static void startWork();

    // While it lives, the statements of this thread stop (SQLITE_INTERRUPT) once `stop` is set,
    // from any thread.
    class StopScope {
    public:
        explicit StopScope(const std::atomic<bool>* stop);
        ~StopScope();
        StopScope(const StopScope&) = delete;
        StopScope& operator=(const StopScope&) = delete;

    private:
        const std::atomic<bool>* previous_;
    };
    static bool stopRequested();
};

}  // namespace ostrel::store
