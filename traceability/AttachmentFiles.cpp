/*
 * Gives the attachments window its file chooser, its viewer and a folder for opened copies, and
 * names the user for attachments and reviews. The first two go through replaceable functions kept
 * for the whole program: install sets both together, and an empty one falls back to Qt.
 */
#include "traceability/AttachmentFiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QUrl>

namespace ostrel::traceability {

namespace {
AttachmentFiles::Choose& chooser() {
    static AttachmentFiles::Choose installed;
    return installed;
}
AttachmentFiles::Open& opener() {
    static AttachmentFiles::Open installed;
    return installed;
}
}  // namespace

QString AttachmentFiles::chooseFile(QWidget* parent) {
    if (chooser()) return chooser()();
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Attach File"));
}

bool AttachmentFiles::open(const QString& path) {
    if (opener()) return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void AttachmentFiles::install(Choose choose, Open open) {
    chooser() = std::move(choose);
    opener() = std::move(open);
}

QString AttachmentFiles::openedCopiesFolder() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ostrel-attachments-XXXXXX"));
    return folder.path();
}

// Tries USER, then LOGNAME, then the name of the home folder, and keeps at most 30 characters.
QString AttachmentFiles::userName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
    if (name.isEmpty()) name = QDir::home().dirName();
    return name.left(30);
}

}  // namespace ostrel::traceability
