#pragma once

#include <QAccessible>

class QObject;
class QWidget;

namespace ostrel::test {

class ScriptedDialogs;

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

    // While the first box the double shows is up: presses the target (a button by its Press
    // action, a menu entry as a screen reader's press triggers it), then waits in an event loop
    // of its own, as the real box's modal loop does, for whatever the press started.
    static void pressDuringFirstBox(ScriptedDialogs& dialogs, QObject* target);
    // Waits in an event loop of its own for so long, as a modal box waits for its answer.
    static void waitAsABox(int milliseconds);
};

}  // namespace ostrel::test
