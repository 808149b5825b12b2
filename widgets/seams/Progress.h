#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "widgets/seams/ProgressReporter.h"

namespace ostrel::widgets {

// The one seam through which long work shows its progress. The real one is a progress dialog
// (QtProgressReporter); tests install a double that records what was shown and may ask to stop.
class Progress {
public:
    struct Job {
        QString title;     // the dialog's window title
        QString text;      // what is being done, until the first stage says otherwise
        qint64 steps = 0;  // 0: not known
        bool cancellable = false;
    };
    using Open = std::function<std::unique_ptr<ProgressReporter>(const Job& job)>;

    // Opened on the window's thread; shown while the reporter lives, closed when it goes.
    static std::unique_ptr<ProgressReporter> open(const Job& job);
    static void install(Open open);  // an empty function goes back to the real dialog

    // Runs the work on a thread of its own and returns when it has ended, letting the windows
    // repaint (and a reporter's Cancel be pressed) meanwhile. An exception the work throws is
    // thrown again here, on the caller's thread. The work must not touch widgets; it reports
    // through a ProgressReporter, which may be used from any thread.
    static void runAside(const std::function<void()>& work);
};

}  // namespace ostrel::widgets
