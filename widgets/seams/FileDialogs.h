#pragma once

#include <QString>
#include <functional>

namespace ostrel::widgets {

// The one seam through which the system asks for the name of a file to write. The real one is
// Qt's file dialog; tests install a function that answers and records.
class FileDialogs {
public:
    // Gives the chosen path, or the empty text when the user cancels.
    using SaveName = std::function<QString(const QString& caption, const QString& suggestedName,
                                           const QString& filter)>;

    // Refuse: the file must be new (the writer refuses an existing one), so the dialog does not
    // offer to replace one.
    enum class Existing { Replace, Refuse };
    static QString saveFileName(const QString& caption, const QString& suggestedName,
                                const QString& filter, Existing existing = Existing::Replace);
    static void install(SaveName ask);  // an empty function goes back to the real dialog
};

}  // namespace ostrel::widgets
