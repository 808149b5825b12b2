#pragma once

class QWidget;

namespace ostrel::store {
class Connection;
}

namespace ostrel::widgets {

// A window on a register that takes no writes from its user (a file the user may only read, a
// server register that grants the user reading only) offers nothing that writes: its Add, Edit,
// Delete, Update, Save, Do Action and the like are off and stay off whatever the window's own
// code enables, and its bound entry fields take no typing. Grids follow their data control on
// their own (DataGrid). A dialog of the system opened from a locked window is locked as it is
// shown, its OK included. Moves, Find, lists, reports and Close are left as they are.
class ReadOnlyLock {
public:
    // False when a data control of the window is open on a register that takes no writes.
    static bool writable(const QWidget* window);
    // Locks the window (and so the dialogs opened from it) when it is not writable; the form
    // base calls it once its data controls are open.
    static void follow(QWidget* window);
    // Locks a window that writes through a handle of its own when that handle takes no writes.
    static void follow(QWidget* window, const store::Connection& db);
    static void apply(QWidget* window);
    static bool isLocked(const QWidget* window);
    // Marks a control that writes but whose caption does not say so (read by apply).
    static void markWrites(QWidget* control);
};

}  // namespace ostrel::widgets
