#pragma once

#include <functional>

#include "store/engine/FileCheckScope.h"

class QAbstractButton;
class QObject;

namespace ostrel::widgets {

// The forms' event handlers run one at a time. A handler that shows a box waits in the box's
// event loop; a press that reaches a form meanwhile (assistive technology presses buttons past
// a modal box, which the mouse cannot) is refused, as the box's modality refuses a click. So no
// handler runs inside another's box, and a form closed meanwhile is freed only once the code
// on the stack has returned.
class Handlers {
public:
    // Runs the handler unless another is running; false when refused.
    static bool run(const std::function<void()>& handler);
    static bool running();

    // The button's clicks run the handler through run().
    static void onClick(QAbstractButton* button, QObject* context, std::function<void()> handler);

    // Runs the step once no handler is running: at once when none is.
    static void afterwards(std::function<void()> step);

    // While it lives the code on the stack counts as a running handler (a form's load, say),
    // whether or not one runs already. It is one user action: a register file is checked once
    // in it (store::FileCheckScope).
    class Busy {
    public:
        Busy();
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        store::FileCheckScope fileChecks_;
    };
};

}  // namespace ostrel::widgets
