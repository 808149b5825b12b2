#include "store/records/SharedConnection.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "store/layout/RegisterOpener.h"

namespace ostrel::store {

namespace {

struct Handle {
    QString path;
    std::weak_ptr<Connection> connection;
    std::shared_ptr<TableNotice> notice;
};

// Handles are opened without SQLite's own locking, so they are never shared across threads.
std::vector<Handle>& handles() {
    thread_local std::vector<Handle> open;
    return open;
}

}  // namespace

std::shared_ptr<Connection> SharedConnection::open(const QString& path) {
    std::erase_if(handles(), [](const Handle& h) { return h.connection.expired(); });
    for (const Handle& h : handles())
        if (h.path == path) return h.connection.lock();
    auto connection = std::make_shared<Connection>(RegisterOpener::open(path));
    handles().push_back({path, connection, std::make_shared<TableNotice>()});
    return connection;
}

std::shared_ptr<TableNotice> SharedConnection::noticeOf(const Connection& handle) {
    for (const Handle& h : handles())
        if (h.connection.lock().get() == &handle) return h.notice;
    return nullptr;
}

}  // namespace ostrel::store
