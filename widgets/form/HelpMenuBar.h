#pragma once

class QAction;
class QLayout;
class QMenuBar;
class QWidget;

namespace ostrel::widgets {

class HelpInvoker;

// A form's menu bar with its single entry, helpc "&Help", which acts at once rather than opening
// a menu. Given the form's help invoker, the entry shows the help contents.
class HelpMenuBar {
public:
    HelpMenuBar(QWidget* form, QLayout* layout, HelpInvoker* help = nullptr);

    QMenuBar* bar() const { return bar_; }
    QAction* help() const { return help_; }

private:
    QMenuBar* bar_;
    QAction* help_;
};

}  // namespace ostrel::widgets
