#pragma once

#include <QPushButton>

#include "widgets/form/Form.h"

class QLabel;
class QMenuBar;

namespace ostrel::widgets {
class HelpInvoker;
}

namespace ostrel::shell {

// The main menu, startup: the first window of the system, from whose buttons every other form
// is opened and through whose Exit alone the program ends.
class MainMenu : public widgets::Form {
    Q_OBJECT

public:
    MainMenu();

    void load() override;  // closes every other form
    Placement placement() const override { return Placement::Centred; }
    QSize sizeHint() const override;

    // The forms the main menu's load closes, in its order.
    static QStringList formsClosedOnLoad();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* addButton(const char* name, const QString& caption, const QString& form, int row,
                           int column);
    QPushButton* button(const char* name) const;  // by its object name
    void buildHeading();
    void buildMenu();
    void buildAccessKeys();
    void exitClicked();

    QMenuBar* menuBar_ = nullptr;
    widgets::HelpInvoker* help_ = nullptr;
};

}  // namespace ostrel::shell
