#pragma once

#include <QString>

#include "store/base/EngineError.h"

namespace ostrel::store {

// The faults of keeping files in the register, each with one message fit to show the user.
// Their numbers follow those of ErrorNumbers.h.
namespace attachmentErrors {
inline constexpr int Unreadable = 3910;    // the file can't be read (or is no file)
inline constexpr int TooLarge = 3911;      // the file is larger than the limit
inline constexpr int Vanished = 3912;      // the file went or changed while it was being read
inline constexpr int Damaged = 3913;       // the stored bytes no longer match their SHA-256
inline constexpr int NotWritten = 3914;    // a copy of the stored bytes could not be written
inline constexpr int NoAttachment = 3915;  // no attachment of that number
}  // namespace attachmentErrors

class AttachmentError : public EngineError {
public:
    using EngineError::EngineError;

    static AttachmentError unreadable(const QString& file);
    static AttachmentError tooLarge(const QString& file, qint64 limit);
    static AttachmentError vanished(const QString& file);
    static AttachmentError damaged(const QString& name);
    static AttachmentError notWritten(const QString& file);
    static AttachmentError noAttachment();
};

}  // namespace ostrel::store
