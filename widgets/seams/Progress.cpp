/*
 * Opens the installed or the Qt progress reporter, and runs work on a second thread while the
 * caller waits in a local event loop.
 */
#include "widgets/seams/Progress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <exception>
#include <thread>

#include "widgets/seams/QtProgressReporter.h"

namespace ostrel::widgets {

namespace {
Progress::Open& installed() {
    static Progress::Open open;
    return open;
}
}  // namespace

std::unique_ptr<ProgressReporter> Progress::open(const Job& job) {
    if (installed()) return installed()(job);
    return std::make_unique<QtProgressReporter>(job);
}

void Progress::install(Open open) {
    installed() = std::move(open);
}

void Progress::runAside(const std::function<void()>& work) {
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is carried
            // over to the caller.
            failure = std::current_exception();
        }
        // Queued: the loop may not have started yet, and quits once it runs.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The join comes before the failure is read, so the worker has finished with it and with the
    // loop, both locals here.
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace ostrel::widgets
