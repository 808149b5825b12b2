#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QWidget;

namespace ostrel::test {

// Stands in for the help viewer while it lives and writes down each call it gets as
// "<help file> <command>"; the viewer is taken away again when it goes.
class HelpRecorder {
public:
    HelpRecorder();
    ~HelpRecorder();

    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;

    const QStringList& asked() const { return asked_; }

    // The one call the Help entry makes: ostrel.HLP in the program's folder, at its contents.
    static QStringList contents();

private:
    QStringList asked_;
};

// The form's menu bar holds one entry, helpc "&Help", and it acts at once: it has no submenu.
// Gives that entry, or nullptr once one of these checks has failed the running test.
QAction* soleHelpEntry(const QWidget* form);

}  // namespace ostrel::test
