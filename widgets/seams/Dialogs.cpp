/*
 * Holds the installed box double, the count of boxes now up and the work waiting for them to
 * close. A Showing raises the count while it lives; when the last one goes, the waiting work is
 * posted to the event loop.
 */
#include "widgets/seams/Dialogs.h"

#include "widgets/seams/QtDialogs.h"

#include <vector>

namespace ostrel::widgets {

namespace {
Dialogs*& installed() {
    static Dialogs* dialogs = nullptr;
    return dialogs;
}

int boxesShown = 0;

struct Deferred {
    QPointer<QObject> context;
    std::function<void()> work;
};
std::vector<Deferred>& deferred() {
    static std::vector<Deferred> waiting;
    return waiting;
}
}  // namespace

Dialogs::Showing::Showing() {
    ++boxesShown;
}

Dialogs::Showing::~Showing() {
    // With a box opened from another box the count goes 2, 1, 0, and only the step to 0 releases
    // the work.
    if (--boxesShown > 0) return;
    // Queued: the handler that showed the box finishes first.
    std::vector<Deferred> due;
    due.swap(deferred());
    // Work whose context has been destroyed meanwhile is dropped.
    for (Deferred& d : due)
        if (d.context) QMetaObject::invokeMethod(d.context.data(), d.work, Qt::QueuedConnection);
}

bool Dialogs::boxShown() {
    return boxesShown > 0;
}

void Dialogs::afterBoxes(QObject* context, std::function<void()> work) {
    if (!boxShown()) {
        work();
        return;
    }
    deferred().push_back({context, std::move(work)});
}

Dialogs& Dialogs::current() {
    static QtDialogs real;
    return installed() ? *installed() : real;
}

void Dialogs::install(Dialogs* dialogs) {
    installed() = dialogs;
}

}  // namespace ostrel::widgets
