#pragma once

#include <QAccessible>

class QWidget;

namespace ostrel::test {

// What assistive technology (a screen reader, an automation tool) does to a control: it asks
// the control's accessible interface for an action by name, whatever the window's modality.
class Assistive {
public:
    // Sends the named action (QAccessibleActionInterface::pressAction() and the like); false when
    // the control offers none.
    static bool act(QWidget* control, const QString& action);
    static bool press(QWidget* control);
    static bool toggle(QWidget* control);
    static QAccessible::State state(QWidget* control);
};

}  // namespace ostrel::test
