/*
 * Drives widgets through Qt's accessibility interface; press and toggle only choose the action
 * name and leave the lookup and the call to act.
 */
#include "tests/support/Assistive.h"

#include <QAccessibleActionInterface>
#include <QWidget>

namespace ostrel::test {

bool Assistive::act(QWidget* control, const QString& action) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface || !iface->actionInterface()) return false;
    if (!iface->actionInterface()->actionNames().contains(action)) return false;
    // True means that the action was offered and sent, not that it changed anything.
    iface->actionInterface()->doAction(action);
    return true;
}

bool Assistive::press(QWidget* control) {
    return act(control, QAccessibleActionInterface::pressAction());
}

bool Assistive::toggle(QWidget* control) {
    return act(control, QAccessibleActionInterface::toggleAction());
}

QAccessible::State Assistive::state(QWidget* control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    // Without an interface every flag reads as unset.
    return iface ? iface->state() : QAccessible::State();
}

}  // namespace ostrel::test
