#pragma once

class QWidget;

namespace ostrel::widgets {

// An entry field locked while its record is not being edited (disabled: it takes no typing and
// no focus) still reads at full contrast: its text keeps the palette's own text colour, and a
// background of the window's shade tells that it is locked.
class LockedLook {
public:
    static void apply(QWidget* field);
};

}  // namespace ostrel::widgets
