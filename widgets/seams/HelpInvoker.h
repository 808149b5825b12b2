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

    using Viewer = std::function<void(const QString& helpFile, int command)>;
    static void setViewer(Viewer viewer);
};

}  // namespace ostrel::widgets
