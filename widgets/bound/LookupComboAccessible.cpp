/*
 * Describes a LookupCombo to assistive technology, through a factory registered once. State, value
 * and actions are read from the combo at each call, so nothing here has to be kept in step with
 * it. The drop-down list counts as the single child only while visible, and the child methods all
 * rely on shownList() for that.
 */
#include "widgets/bound/LookupComboAccessible.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "widgets/bound/LookupCombo.h"

namespace ostrel::widgets {

namespace {
QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    // The exact name is compared; a subclass is still served, as Qt asks again with its base class
    // names.
    if (className != QLatin1String(LookupCombo::staticMetaObject.className())) return nullptr;
    auto* combo = qobject_cast<LookupCombo*>(object);
    return combo ? new LookupComboAccessible(combo) : nullptr;
}
}  // namespace

LookupComboAccessible::LookupComboAccessible(LookupCombo* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox) {}

void LookupComboAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

LookupCombo* LookupComboAccessible::combo() const {
    return static_cast<LookupCombo*>(widget());
}

QAccessible::State LookupComboAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = shownList() != nullptr;
    // Editability is taken from the line, not from the combo, which is an editable box even when
    // choose-only.
    const bool typing = combo()->lineEdit() && !combo()->lineEdit()->isReadOnly();
    s.editable = typing;
    s.readOnly = !typing;
    return s;
}

QString LookupComboAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return combo()->text();
    return QAccessibleWidget::text(t);
}

// The list's view is looked for, not asked for: asking would make it.
QAbstractItemView* LookupComboAccessible::shownList() const {
    auto* list = combo()->findChild<QAbstractItemView*>();
    // A list that was dropped down and closed again still exists as a hidden child, so being found
    // is not enough.
    return list && list->isVisible() ? list : nullptr;
}

int LookupComboAccessible::childCount() const {
    return shownList() ? 1 : 0;
}

QAccessibleInterface* LookupComboAccessible::child(int index) const {
    QAbstractItemView* list = shownList();
    // Index 0 is valid only while the list is shown; otherwise the answer is null, in line with a
    // child count of 0.
    return index == 0 && list ? QAccessible::queryAccessibleInterface(list) : nullptr;
}

int LookupComboAccessible::indexOfChild(const QAccessibleInterface* child) const {
    QAbstractItemView* list = shownList();
    return list && child && child->object() == list ? 0 : -1;
}

QStringList LookupComboAccessible::actionNames() const {
    return {QAccessibleActionInterface::showMenuAction(),
            QAccessibleActionInterface::pressAction()};
}

void LookupComboAccessible::doAction(const QString& actionName) {
    if (!combo()->isEnabled()) return;
    // Both actions do the same, and showPopup() reads the list first if it is not yet filled.
    // Other names are ignored.
    if (actionName == QAccessibleActionInterface::showMenuAction() ||
        actionName == QAccessibleActionInterface::pressAction())
        combo()->showPopup();
}

}  // namespace ostrel::widgets
