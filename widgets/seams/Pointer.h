#pragma once

namespace ostrel::widgets {

// The one seam for the screen's mouse pointer.
class Pointer {
public:
    enum class Shape { Default, Hourglass };
    static void set(Shape shape);
    static Shape shape();
};

}  // namespace ostrel::widgets
