#pragma once

#include <QColor>

class QPalette;

namespace ostrel::widgets {

// Colours that stay readable on the desktop's palette: a form's own colours (blue captions, red
// overdue text) are kept where they read well, and made lighter or darker, keeping their hue,
// where they do not (on a dark palette). Readable means a contrast of at least 4.5:1 between
// text and its background, reckoned from the colours' relative luminance.
class ReadableColours {
public:
    static constexpr double kMinimumContrast = 4.5;

    // From 1 (the same) to 21 (black on white).
    static double contrast(const QColor& a, const QColor& b);
    // The palette's window is darker than its text.
    static bool isDark(const QPalette& palette);
    // The wanted colour when it reads well on the background; else the nearest of its hue that
    // does.
    static QColor textOn(const QColor& background, const QColor& wanted);
    // The wanted background on a light palette; on a dark one the palette's own base shaded
    // lighter by `shade` percent (100: the base itself).
    static QColor background(const QPalette& palette, const QColor& wanted, int shade = 100);
};

}  // namespace ostrel::widgets
