/*
 * Makes buttons, labels and lists that carry an object name, by which they can be found in the
 * window; each has the given parent, which owns and deletes it.
 */
#include "traceability/NamedControls.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace ostrel::traceability {

QPushButton* NamedControls::button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLabel* NamedControls::label(QWidget* parent, const char* name, const QString& text,
                             QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // The shortcut letter marked with & in the text moves the focus to the buddy, which a label
    // can't take itself.
    l->setBuddy(buddy);
    return l;
}

QTreeWidget* NamedControls::list(QWidget* parent, const char* name, const QStringList& headers,
                                 const QString& accessibleName) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setRootIsDecorated(false);
    l->setHeaderLabels(headers);
    l->setAccessibleName(accessibleName);
    return l;
}

}  // namespace ostrel::traceability
