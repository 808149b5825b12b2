/*
 * Finds the handle already open on a path in this thread, or opens one and remembers it for the
 * next caller; the users, not the list, keep it open.
 */
#include "store/records/SharedConnection.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "store/layout/RegisterOpener.h"

namespace ostrel::store {

namespace {

struct OpenHandle {
    QString path;
    // Weak, so that the list alone never keeps a connection open.
    std::weak_ptr<Connection> connection;
    std::shared_ptr<TableNotice> notice;
};

// Handles are opened without SQLite's own locking, so they are never shared across threads.
std::vector<OpenHandle>& handles() {
    thread_local std::vector<OpenHandle> open;
    return open;
}

}  // namespace

SharedConnection::Handle SharedConnection::open(const QString& path) {
    std::erase_if(handles(), [](const OpenHandle& h) { return h.connection.expired(); });
    // Paths are compared as text, so another spelling of the same path opens a second handle.
    for (const OpenHandle& h : handles())
        if (h.path == path) return {h.connection.lock(), h.notice};
    Handle opened{std::make_shared<Connection>(RegisterOpener::open(path)),
                  std::make_shared<TableNotice>()};
    handles().push_back({path, opened.connection, opened.notice});
    return opened;
}

}  // namespace ostrel::store
