/*
 * Replaces the progress display with reporters that write what they are told into a shared list,
 * one entry for each job, under the owner's mutex. A reporter refers to its owner even when
 * destroyed, so the owner must outlive it.
 */
#include "tests/support/doubles/RecordedProgress.h"

namespace ostrel::test {

class RecordedProgress::Reporter : public widgets::ProgressReporter {
public:
    // An index and not a reference, since a later job may make the vector move its entries.
    Reporter(RecordedProgress& owner, std::size_t index) : owner_(owner), index_(index) {}
    ~Reporter() override {
        std::lock_guard lock(owner_.mutex_);
        owner_.shown_[index_].closed = true;
    }

    void stage(const QString& text, qint64) override {
        std::lock_guard lock(owner_.mutex_);
        owner_.shown_[index_].stages << text;
    }
    void advance(qint64 done) override {
        std::lock_guard lock(owner_.mutex_);
        Shown& shown = owner_.shown_[index_];
        shown.lastDone = done;
        ++shown.reports;
        // With cancelAt(3), advance(2) changes nothing and advance(3) sets the flag, which then
        // stays set for this job.
        if (shown.job.cancellable && owner_.cancelAt_ >= 0 && done >= owner_.cancelAt_)
            cancelled_ = true;
    }
    bool cancelled() const override {
        std::lock_guard lock(owner_.mutex_);
        return cancelled_;
    }

private:
    RecordedProgress& owner_;
    std::size_t index_;
    bool cancelled_ = false;
};

RecordedProgress::RecordedProgress() {
    widgets::Progress::install([this](const widgets::Progress::Job& job) {
        std::lock_guard lock(mutex_);
        shown_.push_back({job, {job.text}});
        return std::make_unique<Reporter>(*this, shown_.size() - 1);
    });
}

RecordedProgress::~RecordedProgress() {
    widgets::Progress::install({});
}

std::vector<RecordedProgress::Shown> RecordedProgress::shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

}  // namespace ostrel::test
