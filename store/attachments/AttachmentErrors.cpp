/*
 * Builds the attachment faults, pairing each number with a message ready to show the user. The
 * functions only return the error; throwing it is left to the caller. File paths are shown with
 * the platform's separators.
 */
#include "store/attachments/AttachmentErrors.h"

#include <QDir>

namespace ostrel::store {

namespace {
// On Windows C:/docs/a.pdf is shown with backslashes; elsewhere the text stays as it is.
QString shown(const QString& file) {
    return QDir::toNativeSeparators(file);
}
}  // namespace

AttachmentError AttachmentError::unreadable(const QString& file) {
    return {attachmentErrors::Unreadable,
            QString("The file %1 can't be read; nothing was attached.").arg(shown(file))};
}

// The limit comes in bytes and is shown in whole MB, rounded down: 26214400 gives 25.
AttachmentError AttachmentError::tooLarge(const QString& file, qint64 limit) {
    return {attachmentErrors::TooLarge,
            QString("The file %1 is larger than %2 MB; nothing was attached.")
                .arg(shown(file))
                .arg(limit / (1024 * 1024))};
}

AttachmentError AttachmentError::vanished(const QString& file) {
    return {attachmentErrors::Vanished,
            QString("The file %1 went or changed while it was being read; nothing was attached.")
                .arg(shown(file))};
}

// Takes the attachment's name rather than a path, so no separators are converted.
AttachmentError AttachmentError::damaged(const QString& name) {
    return {attachmentErrors::Damaged,
            QString("The attachment %1 is damaged: its bytes no longer match the SHA-256 kept "
                    "with it.")
                .arg(name)};
}

AttachmentError AttachmentError::notWritten(const QString& file) {
    return {attachmentErrors::NotWritten,
            QString("The file %1 could not be written.").arg(shown(file))};
}

AttachmentError AttachmentError::noAttachment() {
    return {attachmentErrors::NoAttachment, QStringLiteral("The attachment is no longer there.")};
}

}  // namespace ostrel::store
