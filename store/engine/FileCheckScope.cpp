#include "store/engine/FileCheckScope.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QPointer>

namespace ostrel::store {

namespace {

struct Rounds {
    int depth = 0;
    quint64 last = 0;     // the last round given, on this thread
    quint64 current = 0;  // 0 outside any scope
    QPointer<QAbstractEventDispatcher> watched;
    QMetaObject::Connection awake;
};

Rounds& rounds() {
    thread_local Rounds r;
    return r;
}

// Every time the thread's event loop wakes (a box's loop included) a new round begins.
void watchEventLoop(Rounds& r) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || r.watched == dispatcher) return;
    QObject::disconnect(r.awake);
    r.watched = dispatcher;
    r.awake = QObject::connect(
        dispatcher, &QAbstractEventDispatcher::awake, dispatcher,
        [] {
            Rounds& now = rounds();
            if (now.depth > 0) now.current = ++now.last;
        },
        Qt::DirectConnection);
}

}  // namespace

FileCheckScope::FileCheckScope() {
    Rounds& r = rounds();
    if (r.depth++ > 0) return;
    watchEventLoop(r);
    r.current = ++r.last;
}

FileCheckScope::~FileCheckScope() {
    Rounds& r = rounds();
    if (--r.depth == 0) r.current = 0;
}

quint64 FileCheckScope::round() {
    return rounds().current;
}

}  // namespace ostrel::store
