/*
 * Runs user interface handlers one at a time, using a counter shared by the whole program. A
 * handler started while another runs, such as from a nested event loop, is dropped and not queued.
 */
#include "widgets/Handlers.h"

#include <QAbstractButton>

namespace ostrel::widgets {

namespace {
int& depth() {
    static int running = 0;
    return running;
}
}  // namespace

bool Handlers::run(const std::function<void()>& handler) {
    if (depth() > 0) return false;
    struct Running {
        Running() { ++depth(); }
        // Being a destructor, this also lowers the count when the handler throws.
        ~Running() { --depth(); }
    } running;
    handler();
    return true;
}

bool Handlers::running() {
    return depth() > 0;
}

void Handlers::onClick(QAbstractButton* button, QObject* context, std::function<void()> handler) {
    QObject::connect(button, &QAbstractButton::clicked, context,
                     [handler = std::move(handler)] { run(handler); });
}

}  // namespace ostrel::widgets
