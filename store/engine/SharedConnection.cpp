#include "store/engine/SharedConnection.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "store/layout/RegisterOpener.h"

namespace ostrel::store {

std::shared_ptr<Connection> SharedConnection::open(const QString& path) {
    // Handles are opened without SQLite's own locking, so they are never shared across threads.
    thread_local std::vector<std::pair<QString, std::weak_ptr<Connection>>> handles;
    std::erase_if(handles, [](const auto& h) { return h.second.expired(); });
    for (const auto& [handlePath, handle] : handles)
        if (handlePath == path) return handle.lock();
    auto connection = std::make_shared<Connection>(RegisterOpener::open(path));
    handles.emplace_back(path, connection);
    return connection;
}

}  // namespace ostrel::store
