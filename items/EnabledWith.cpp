/*
 * Copies the leader's enabled state to the follower at construction, then again whenever an event
 * filter sees it change.
 */
#include "items/EnabledWith.h"

#include <QEvent>
#include <QWidget>

namespace ostrel::items {

// The follower is also the parent, so this object is deleted along with it.
EnabledWith::EnabledWith(QWidget* follower, QWidget* leader)
    : QObject(follower), follower_(follower), leader_(leader) {
    follower_->setEnabled(leader_->isEnabled());
    leader_->installEventFilter(this);
}

bool EnabledWith::eventFilter(QObject* watched, QEvent* event) {
    if (watched == leader_ && event->type() == QEvent::EnabledChange)
        follower_->setEnabled(leader_->isEnabled());
    return QObject::eventFilter(watched, event);
}

}  // namespace ostrel::items
