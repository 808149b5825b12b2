/*
 * Routes a request for a save path to the installed function, held in one static std::function, or
 * to Qt's dialog while that is empty.
 */
#include "widgets/FilePicker.h"

#include <QApplication>
#include <QFileDialog>

namespace ostrel::widgets {

namespace {
FilePicker::Answer& installed() {
    static FilePicker::Answer answer;
    return answer;
}
}  // namespace

QString FilePicker::saveFileName(const QString& caption, const QString& suggested) {
    if (installed()) return installed()(caption, suggested);
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested);
}

void FilePicker::install(Answer answer) {
    installed() = std::move(answer);
}

}  // namespace ostrel::widgets
