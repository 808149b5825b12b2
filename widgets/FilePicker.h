#pragma once

#include <QString>
#include <functional>

namespace ostrel::widgets {

// The seam through which the system asks the user for the name of a file to write. The real one
// is Qt's save dialog; tests set a function that answers.
class FilePicker {
public:
    using Answer = std::function<QString(const QString& caption, const QString& suggested)>;

    // The chosen path, or the empty text when the user cancels.
    static QString saveFileName(const QString& caption, const QString& suggested);

    static void install(Answer answer);  // an empty function goes back to the real dialog
};

}  // namespace ostrel::widgets
