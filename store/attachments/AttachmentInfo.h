#pragma once

#include <QString>

namespace ostrel::store {

// What the register keeps about one attachment beside its bytes.
struct AttachmentInfo {
    qint64 id = 0;
    qint64 itemId = 0;     // the item it belongs to
    qint64 historyId = 0;  // the history row it belongs to; 0 for the item's own
    QString name;          // the file's name, without its folder
    qint64 size = 0;       // bytes
    QString type;          // the MIME type, from the name and the first bytes
    QString sha256;        // lower-case hex
    QString addedAt;       // yyyy-MM-ddTHH:mm:ss, local time
    QString addedBy;
};

}  // namespace ostrel::store
