#include "widgets/seams/WaitRepaint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include "store/engine/WaitHook.h"
#include "widgets/seams/Pointer.h"

namespace ostrel::widgets {

namespace {

struct Wait {
    QElapsedTimer since;    // the wait began
    QElapsedTimer painted;  // the windows were last painted
    bool hourglass = false;
    bool painting = false;
};

Wait& wait() {
    static Wait w;
    return w;
}

void duringWait(store::WaitHook::Phase phase) {
    // Only the windows' own thread paints them; a report's handle on another thread just waits.
    if (!qApp || QThread::currentThread() != qApp->thread()) return;
    Wait& w = wait();
    if (phase == store::WaitHook::Phase::Done) {
        if (w.hourglass) Pointer::set(Pointer::Shape::Default);
        w = Wait();
        return;
    }
    if (!w.since.isValid()) {
        w.since.start();
        w.painted.start();
    }
    if (!w.hourglass && Pointer::shape() == Pointer::Shape::Default &&
        w.since.elapsed() >= WaitRepaint::HourglassAfterMs) {
        Pointer::set(Pointer::Shape::Hourglass);
        w.hourglass = true;
    }
    // A wait begun while painting (a window's paint reading the register) paints nothing more.
    if (w.painting || w.painted.elapsed() < WaitRepaint::PaintEveryMs) return;
    w.painting = true;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !window->isMinimized()) window->repaint();
    w.painting = false;
    w.painted.start();
}

}  // namespace

void WaitRepaint::install() {
    store::WaitHook::set(&duringWait);
}

}  // namespace ostrel::widgets
