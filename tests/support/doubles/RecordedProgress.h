#pragma once

#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

#include "widgets/seams/Progress.h"

namespace ostrel::test {

// The progress seam's test double: installs itself while it lives and records every job opened,
// the stages it went through and the steps it reported, from whatever thread. It may be told
// to ask the work to stop once a job has done so many steps.
class RecordedProgress {
public:
    struct Shown {
        widgets::Progress::Job job;
        QStringList stages;    // the job's text, then each stage's
        qint64 lastDone = -1;  // the last step reported, -1 for none
        qint64 reports = 0;    // how many times a step was reported
        bool closed = false;   // the reporter went (the dialog closed)
    };

    RecordedProgress();
    ~RecordedProgress();
    RecordedProgress(const RecordedProgress&) = delete;
    RecordedProgress& operator=(const RecordedProgress&) = delete;

    // Cancel is pressed once a cancellable job has reported `done` steps of a stage.
    void cancelAt(qint64 done) { cancelAt_ = done; }

    std::vector<Shown> shown() const;

private:
    class Reporter;
    mutable std::mutex mutex_;
    std::vector<Shown> shown_;
    qint64 cancelAt_ = -1;
};

}  // namespace ostrel::test
