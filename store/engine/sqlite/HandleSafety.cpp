#include "store/engine/sqlite/HandleSafety.h"

#include <sqlite3.h>

namespace ostrel::store {

namespace {

// The progress handler runs every StepsPerCall steps of the engine's machine.
constexpr int StepsPerCall = 10000;

thread_local long long calls = 0;
thread_local const std::atomic<bool>* stopFlag = nullptr;

int progress(void*) {
    ++calls;
    return HandleSafety::stopRequested() || calls * StepsPerCall > HandleSafety::WorkLimit;
}

}  // namespace

void HandleSafety::apply(sqlite3* db) {
    if (!db) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, LengthLimit);
    sqlite3_progress_handler(db, StepsPerCall, progress, nullptr);
}

int HandleSafety::open(const char* path, sqlite3** db, int flags) {
    // The engine keeps no count of the memory it takes: counting takes a lock shared by every
    // handle of the process at each allocation, and the program never asks for the count. Only
    // before the engine's first use (later, the call is refused and changes nothing).
    [[maybe_unused]] static const int counting = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    const int rc = sqlite3_open_v2(path, db, flags, nullptr);
    apply(*db);
    return rc;
}

void HandleSafety::startWork() {
    calls = 0;
}

HandleSafety::StopScope::StopScope(const std::atomic<bool>* stop) : previous_(stopFlag) {
    stopFlag = stop;
}

HandleSafety::StopScope::~StopScope() {
    stopFlag = previous_;
}

bool HandleSafety::stopRequested() {
    return stopFlag && stopFlag->load(std::memory_order_relaxed);
}

}  // namespace ostrel::store
