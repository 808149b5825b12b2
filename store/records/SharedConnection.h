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
    struct Handle {
        std::shared_ptr<Connection> connection;
        // The notice the data controls on the handle tell each other their writes by.
        std::shared_ptr<TableNotice> notice;
    };
    static Handle open(const QString& path);
};

}  // namespace ostrel::store
