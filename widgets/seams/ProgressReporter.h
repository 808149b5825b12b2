#pragma once

#include <QString>
#include <QtGlobal>

namespace ostrel::widgets {

// What long work tells the user while it runs: what it is doing and how far it has gone. Every
// call may come from any thread: work run aside (Progress::runAside) reports from its own
// thread, and the window shows it from the window's.
class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;

    // A new stage of the work: what is done now, in how many steps (0: not known, the bar only
    // shows that something goes on). The steps done start again at 0.
    virtual void stage(const QString& text, qint64 steps) = 0;
    // How many of the stage's steps are done.
    virtual void advance(qint64 done) = 0;
    // True once the user asked to stop. Offered only for work opened as cancellable, which must
    // then stop at a point that leaves every file as it was.
    virtual bool cancelled() const = 0;
};

}  // namespace ostrel::widgets
