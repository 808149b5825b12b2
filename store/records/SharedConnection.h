#pragma once

#include <QString>
#include <memory>

#include "store/engine/Connection.h"
#include "store/records/TableNotice.h"

namespace ostrel::store {

// The read-write handles of this thread, one per database file: the data controls of a window
// all read and write through one handle, so the file's layout is read once and its pages are
// cached once. A handle closes when the last of its users lets it go. Each user still prepares
// and resets its own statements, and no transaction is left open across calls, so sharing
// changes nothing of what another program sees.
class SharedConnection {
public:
    static std::shared_ptr<Connection> open(const QString& path);
    // The notice its data controls tell each other their writes by, for a handle open() gave
    // on this thread; none for another.
    static std::shared_ptr<TableNotice> noticeOf(const Connection& handle);
};

}  // namespace ostrel::store
