#pragma once

namespace ostrel::widgets {

// While a handle waits on its server, the program's windows are painted again as they stand,
// a few times a second, and after a moment the pointer shows the hourglass (through the pointer
// seam) until the wait is over. Nothing else runs meanwhile: no input is taken, and no posted
// call, timer or deferred re-read of a form runs inside a wait.
class WaitRepaint {
public:
    static void install();
    // How long a wait goes before the pointer shows it, and between two paintings.
    static constexpr int HourglassAfterMs = 300;
    static constexpr int PaintEveryMs = 100;
};

}  // namespace ostrel::widgets
