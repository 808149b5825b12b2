#include "tests/support/forms/Assistive.h"

#include <QAccessibleActionInterface>
#include <QAction>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "tests/support/doubles/ScriptedDialogs.h"

namespace ostrel::test {

bool Assistive::act(QWidget* control, const QString& action) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface || !iface->actionInterface()) return false;
    if (!iface->actionInterface()->actionNames().contains(action)) return false;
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
    return iface ? iface->state() : QAccessible::State();
}

void Assistive::pressDuringFirstBox(ScriptedDialogs& dialogs, QObject* target) {
    QVERIFY(target);
    dialogs.whileShown = [&dialogs,
                          target = QPointer<QObject>(target)](const ScriptedDialogs::Shown&) {
        if (dialogs.shown().size() > 1 || !target) return;
        if (auto* entry = qobject_cast<QAction*>(target))
            entry->trigger();
        else
            QVERIFY(press(qobject_cast<QWidget*>(target.data())));
        waitAsABox(300);
    };
}

void Assistive::waitAsABox(int milliseconds) {
    QEventLoop modal;
    QTimer::singleShot(milliseconds, &modal, &QEventLoop::quit);
    modal.exec();
}

}  // namespace ostrel::test
