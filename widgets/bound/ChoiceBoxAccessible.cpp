/*
 * Supplies Qt with the accessible interface for ChoiceBox through a factory registered once per
 * run.
 */
#include "widgets/bound/ChoiceBoxAccessible.h"

#include "widgets/bound/ChoiceBox.h"

namespace ostrel::widgets {

namespace {
QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    // Qt asks with each class name up the inheritance chain; null leaves the object to other
    // factories.
    if (className != QLatin1String(ChoiceBox::staticMetaObject.className())) return nullptr;
    auto* box = qobject_cast<ChoiceBox*>(object);
    return box ? new ChoiceBoxAccessible(box) : nullptr;
}
}  // namespace

ChoiceBoxAccessible::ChoiceBoxAccessible(ChoiceBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {}

void ChoiceBoxAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

QString ChoiceBoxAccessible::text(QAccessible::Text t) const {
    // Only the value is answered here; the name and other texts come from QAccessibleWidget.
    if (t == QAccessible::Value) return static_cast<ChoiceBox*>(widget())->currentText();
    return QAccessibleWidget::text(t);
}

}  // namespace ostrel::widgets
