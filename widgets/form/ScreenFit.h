#pragma once

class QRect;
class QWidget;

namespace ostrel::widgets {

// A window never opens larger than the screen's free area (the screen less the desktop's panels):
// a window whose fixed layout needs more room than that has its contents put into a scroll area
// and is made to fit, so that every control can still be reached. A window that fits is left
// exactly as it is.
class ScreenFit {
public:
    // True when the window had to be made to fit.
    static bool fit(QWidget* window);
    static bool fit(QWidget* window, const QRect& area);
    // The room a window's contents have on the area: less the window manager's frame.
    static QRect room(const QRect& area);
};

}  // namespace ostrel::widgets
