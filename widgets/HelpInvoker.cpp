/*
 * Opens the help file at its contents through a viewer function shared by all invokers. The viewer
 * starts empty, and until one is set showContents does nothing.
 */
#include "widgets/HelpInvoker.h"

#include "store/ProgramFolder.h"

namespace ostrel::widgets {

namespace {
HelpInvoker::Viewer& viewer() {
    static HelpInvoker::Viewer v;
    return v;
}
}  // namespace

HelpInvoker::HelpInvoker(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("CommonDialog1"));
}

void HelpInvoker::showContents() {
    const QString file = store::ProgramFolder::file(QStringLiteral("ostrel.HLP"));
    if (viewer()) viewer()(file, Contents);
}

void HelpInvoker::setViewer(Viewer v) {
    viewer() = std::move(v);
}

}  // namespace ostrel::widgets
