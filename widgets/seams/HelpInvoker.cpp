#include "widgets/seams/HelpInvoker.h"

#include "store/files/ProgramFolder.h"
#include "widgets/seams/Handlers.h"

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
    // Help asked for while a handler waits on its box is refused with the rest of the form.
    if (viewer()) Handlers::run([&file] { viewer()(file, Contents); });
}

void HelpInvoker::setViewer(Viewer v) {
    viewer() = std::move(v);
}

}  // namespace ostrel::widgets
