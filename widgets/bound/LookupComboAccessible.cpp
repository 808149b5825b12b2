#include "widgets/bound/LookupComboAccessible.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "widgets/bound/LookupCombo.h"

namespace ostrel::widgets {

namespace {
QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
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
    // The list's view is looked for, not asked for: asking would make it.
    const auto* list = combo()->findChild<QAbstractItemView*>();
    s.expanded = list && list->isVisible();
    const bool typing = combo()->lineEdit() && !combo()->lineEdit()->isReadOnly();
    s.editable = typing;
    s.readOnly = !typing;
    return s;
}

QString LookupComboAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return combo()->text();
    return QAccessibleWidget::text(t);
}

QStringList LookupComboAccessible::actionNames() const {
    return {QAccessibleActionInterface::showMenuAction(),
            QAccessibleActionInterface::pressAction()};
}

void LookupComboAccessible::doAction(const QString& actionName) {
    if (!combo()->isEnabled()) return;
    if (actionName == QAccessibleActionInterface::showMenuAction() ||
        actionName == QAccessibleActionInterface::pressAction())
        combo()->showPopup();
}

}  // namespace ostrel::widgets
