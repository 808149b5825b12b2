#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <mutex>

#include "widgets/seams/Progress.h"
#include "widgets/seams/ProgressReporter.h"

class QProgressDialog;

namespace ostrel::widgets {

// The progress dialog (object name `progressDialog`): modal to the whole program, shown once
// the work has lasted a moment, with Cancel only for work that may stop. Reports from the
// window's thread update it at once and let pending window events run (so it repaints while
// work runs in steps on that thread); reports from another thread are handed to the window's
// thread. Until it shows, keys and clicks meant for other windows are dropped, as the dialog's
// modality drops them afterwards. Closing the dialog from the window manager or Esc cancels
// cancellable work and is refused otherwise.
class QtProgressReporter : public QObject, public ProgressReporter {
    Q_OBJECT
public:
    explicit QtProgressReporter(const Progress::Job& job);
    ~QtProgressReporter() override;

    void stage(const QString& text, qint64 steps) override;
    void advance(qint64 done) override;
    bool cancelled() const override { return cancelled_.load(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed(bool now);
    void show();  // window's thread only

    QPointer<QProgressDialog> dialog_;
    const bool cancellable_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> updatePosted_{false};
    mutable std::mutex mutex_;
    QString text_;
    qint64 steps_ = 0;
    qint64 done_ = 0;
    QElapsedTimer sinceShown_;
};

}  // namespace ostrel::widgets
