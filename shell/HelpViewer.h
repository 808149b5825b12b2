#pragma once

#include <QPointer>
#include <QWidget>

class QTextBrowser;

namespace ostrel::shell {

// The system's help viewer: a window of its own beside the program that shows the help file
// (HTML). Forms reach it only through their help invoker; they neither wait for it nor learn
// what it did.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    static constexpr int Contents = 3;  // the command that asks for the contents topic

    // Shows helpFile in the one viewer window (made on first use); command Contents goes to the
    // contents topic, any other command to the top of the file.
    static void open(const QString& helpFile, int command);
    // The same at a topic of the file (one of its anchors).
    static void openTopic(const QString& helpFile, const QString& topic);
    static HelpViewer* current();  // the viewer window, if one is open

    // Makes open() the help invokers' viewer.
    static void install();

    QTextBrowser* browser() const { return browser_; }
    QString helpFile() const { return helpFile_; }
    bool fileFound() const { return found_; }

private:
    HelpViewer();
    void display(const QString& helpFile, const QString& topic);
    void placeBeside(QWidget* window);

    static constexpr int kNarrowest = 420;  // narrower than this the topics are hard to read

    QTextBrowser* browser_ = nullptr;
    QString helpFile_;
    bool found_ = false;
    static QPointer<HelpViewer> instance_;
};

}  // namespace ostrel::shell
