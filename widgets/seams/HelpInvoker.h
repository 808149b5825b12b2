#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace ostrel::widgets {

// A form's help invoker (object name CommonDialog1): hands the help file and a command to the
// help viewer and goes on at once. The shell installs the viewer; tests install a recorder.
class HelpInvoker : public QObject {
    Q_OBJECT

public:
    static constexpr int Contents = 3;

    explicit HelpInvoker(QObject* parent);

    // The help operation: ostrel.HLP in the program's folder, at its contents topic.
    void showContents();

    // The help file at the topic of that name (an anchor of the file), as F1 asks for the topic
    // of the window it is pressed in; the contents when no topic viewer is installed.
    static void showTopic(const QString& topic);

    using Viewer = std::function<void(const QString& helpFile, int command)>;
    static void setViewer(Viewer viewer);
    using TopicViewer = std::function<void(const QString& helpFile, const QString& topic)>;
    static void setTopicViewer(TopicViewer viewer);
};

}  // namespace ostrel::widgets
