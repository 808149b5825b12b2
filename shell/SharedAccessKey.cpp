#include "shell/SharedAccessKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>

namespace ostrel::shell {

SharedAccessKey::SharedAccessKey(Qt::Key key, QObject* parent) : QObject(parent), key_(key) {}

void SharedAccessKey::addButton(QAbstractButton* button) {
    owners_.push_back({button, nullptr, nullptr});
    button->installEventFilter(this);
}

void SharedAccessKey::addMenu(QMenuBar* bar, QMenu* menu) {
    owners_.push_back({nullptr, bar, menu});
    bar->installEventFilter(this);
    menu->installEventFilter(this);  // the key pressed again while the menu is down
}

bool SharedAccessKey::isOurKey(QEvent* event) const {
    if (event->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(event);
        return se->key() == QKeySequence(Qt::ALT | key_);
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* ke = static_cast<QKeyEvent*>(event);
        return ke->key() == key_ && ke->modifiers() == Qt::AltModifier;
    }
    return false;
}

std::vector<const SharedAccessKey::Owner*> SharedAccessKey::enabledOwners() const {
    std::vector<const Owner*> out;
    for (const auto& owner : owners_) {
        if (owner.button && owner.button->isEnabled() && owner.button->isVisible())
            out.push_back(&owner);
        else if (owner.bar && owner.menu && owner.bar->isEnabled() && owner.bar->isVisible() &&
                 owner.menu->menuAction()->isEnabled())
            out.push_back(&owner);
    }
    return out;
}

bool SharedAccessKey::holdsFocus(const Owner& owner) const {
    if (owner.button) return owner.button->hasFocus();
    if (!owner.menu) return false;
    if (owner.menu->isVisible() || (owner.bar && owner.bar->hasFocus())) return true;
    // Escape leaves the menu bar with the focus; the Alt of the key pressed again while the
    // menu is down closes the menu before the key arrives: either way the menu still counts as
    // the key's last stop.
    return &owner == lastVisited_ && closedByAlt_ &&
           QApplication::focusWidget() == focusBeforeMenu_;
}

void SharedAccessKey::moveOn() {
    const auto owners = enabledOwners();
    std::size_t next = 0;
    std::size_t current = owners.size();
    for (std::size_t i = 0; i < owners.size(); ++i)  // a menu that is down comes first
        if (owners[i]->menu && holdsFocus(*owners[i])) current = i;
    for (std::size_t i = 0; i < owners.size() && current == owners.size(); ++i)
        if (holdsFocus(*owners[i])) current = i;
    if (current < owners.size()) next = (current + 1) % owners.size();

    closedByAlt_ = false;
    const QWidget* focus = QApplication::focusWidget();
    for (const auto* owner : owners)  // a menu that is down goes up before the focus moves on
        if (owner->menu && owner->menu->isVisible()) owner->menu->hide();
    const Owner* target = owners[next];
    lastVisited_ = target;
    if (target->button) {
        target->button->setFocus(Qt::ShortcutFocusReason);
    } else {
        focusBeforeMenu_ = const_cast<QWidget*>(focus);
        target->bar->setActiveAction(target->menu->menuAction());
    }
}

bool SharedAccessKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->inherits("QMenu") &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
        closedByAlt_ = true;
    if (!isOurKey(event) || enabledOwners().size() < 2) return false;
    if (event->type() == QEvent::Shortcut) {
        moveOn();
        return true;
    }
    // The menu is down and has the keyboard: the key takes the focus back out of it.
    if (watched->inherits("QMenu")) {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        moveOn();
        return true;
    }
    return false;
}

}  // namespace ostrel::shell
