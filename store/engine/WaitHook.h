#pragma once

namespace ostrel::store {

// What runs while a handle waits on its server (to connect, or for an answer): the engine waits
// in short slices and calls the hook after each slice that ended with nothing to read, then once
// more when the wait is over. The widget layer paints its windows there. The hook must not run
// a statement, take input or run posted calls: it runs in the middle of a statement.
class WaitHook {
public:
    enum class Phase { Waiting, Done };
    using Hook = void (*)(Phase phase);

    static void set(Hook hook);
    static bool isSet();
    static void run(Phase phase);
    // How long one slice of a wait lasts, in milliseconds.
    static constexpr int SliceMs = 40;
};

}  // namespace ostrel::store
