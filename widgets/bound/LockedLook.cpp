/*
 * Rewrites only the disabled colours of a widget's palette, copied from the active ones at the
 * time of the call.
 */
#include "widgets/bound/LockedLook.h"

#include <QPalette>
#include <QWidget>

namespace ostrel::widgets {

void LockedLook::apply(QWidget* field) {
    QPalette p = field->palette();
    // All three roles take the active Text colour.
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, QPalette::Text));
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Window));
    field->setPalette(p);
}

}  // namespace ostrel::widgets
