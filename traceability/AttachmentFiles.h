#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ostrel::traceability {

// The seam through which the attachments window asks for a file to attach and hands a copy of
// an attachment to the desktop's viewer for its type. The real ones are Qt's file dialog and
// QDesktopServices; tests install functions that answer and record.
class AttachmentFiles {
public:
    using Choose = std::function<QString()>;  // the file chosen, '' when cancelled
    using Open = std::function<bool(const QString& path)>;

    static QString chooseFile(QWidget* parent);
    static bool open(const QString& path);
    static void install(Choose choose, Open open);  // empty functions go back to the real ones

    // The folder the copies opened are written into, removed when the program ends.
    static QString openedCopiesFolder();
    // Who adds an attachment or closes a review: the user the program runs as.
    static QString userName();
};

}  // namespace ostrel::traceability
