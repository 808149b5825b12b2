/*
 * Asks for a file name through the installed function if there is one, else through Qt's save
 * dialog over the active window.
 */
#include "widgets/seams/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace ostrel::widgets {

namespace {
FileDialogs::SaveName& installed() {
    static FileDialogs::SaveName ask;
    return ask;
}
}  // namespace

QString FileDialogs::saveFileName(const QString& caption, const QString& suggestedName,
                                  const QString& filter, Existing existing) {
    // The installed function is not told whether an existing file may be replaced; that choice
    // only changes the option given to Qt's dialog.
    if (installed()) return installed()(caption, suggestedName, filter);
    const QFileDialog::Options options =
        existing == Existing::Refuse ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options();
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedName,
                                        filter, nullptr, options);
}

void FileDialogs::install(SaveName ask) {
    installed() = std::move(ask);
}

}  // namespace ostrel::widgets
