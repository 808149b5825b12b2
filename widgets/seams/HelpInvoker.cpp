/*
 * Passes the help file's path to the installed viewers, each call going through Handlers::run, so
 * help is refused while a handler runs. The viewers are shared by the whole program, not held by
 * one invoker.
 */
#include "widgets/seams/HelpInvoker.h"

#include "store/files/ProgramFolder.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::widgets {

namespace {
HelpInvoker::Viewer& viewer() {
    static HelpInvoker::Viewer v;
    return v;
}

HelpInvoker::TopicViewer& topicViewer() {
    static HelpInvoker::TopicViewer v;
    return v;
}

QString helpFile() {
    return store::ProgramFolder::file(QStringLiteral("ostrel.HLP"));
}
}  // namespace

HelpInvoker::HelpInvoker(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("CommonDialog1"));
}

void HelpInvoker::showContents() {
    const QString file = helpFile();
    // Help asked for while a handler waits on its box is refused with the rest of the form.
    if (viewer()) Handlers::run([&file] { viewer()(file, Contents); });
}

void HelpInvoker::showTopic(const QString& topic) {
    const QString file = helpFile();
    // The topic viewer comes first; without it the plain viewer opens the contents and the topic
    // is dropped. With neither installed nothing happens.
    if (topicViewer())
        Handlers::run([&] { topicViewer()(file, topic); });
    else if (viewer())
        Handlers::run([&] { viewer()(file, Contents); });
}

void HelpInvoker::setViewer(Viewer v) {
    viewer() = std::move(v);
}

void HelpInvoker::setTopicViewer(TopicViewer v) {
    topicViewer() = std::move(v);
}

}  // namespace ostrel::widgets
