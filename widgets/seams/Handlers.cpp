/*
 * Keeps one count of running handlers and a list of steps put off until that count is back at 0.
 * run() refuses when the count is above 0, while a Busy made directly nests.
 */
#include "widgets/seams/Handlers.h"

#include <QAbstractButton>
#include <vector>

namespace ostrel::widgets {

namespace {
int& depth() {
    static int running = 0;
    return running;
}

std::vector<std::function<void()>>& pending() {
    static std::vector<std::function<void()>> steps;
    return steps;
}
}  // namespace

Handlers::Busy::Busy() {
    ++depth();
}

Handlers::Busy::~Busy() {
    // Only the outermost Busy runs the steps. Its file check scope is still open then, as members
    // are destroyed after this body.
    if (--depth() > 0) return;
    // A step may close a form, which asks for a step of its own: run until none is left.
    while (!pending().empty()) {
        // Moved out first, so a step that adds to the list does not change the vector being
        // walked.
        const std::vector<std::function<void()>> steps = std::move(pending());
        pending().clear();
        for (const auto& step : steps) step();
    }
}

bool Handlers::run(const std::function<void()>& handler) {
    if (depth() > 0) return false;
    Busy busy;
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

void Handlers::afterwards(std::function<void()> step) {
    if (depth() > 0)
        pending().push_back(std::move(step));
    else
        step();
}

}  // namespace ostrel::widgets
