#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>

class QAbstractItemView;

namespace ostrel::widgets {

class LookupCombo;

// What assistive technology is told of a lookup combo: a combo box, editable only when the user
// may type into it (a choose-only box is always an editable box inside, with a read-only line),
// whose value is the text it shows and whose actions drop its list down.
class LookupComboAccessible : public QAccessibleWidget {
public:
    explicit LookupComboAccessible(LookupCombo* combo);

    // The factory that gives lookup combos this interface; installed once.
    static void install();

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    // The drop-down list, with its entries, while it is shown (as Qt's own combo boxes give it).
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    LookupCombo* combo() const;
    QAbstractItemView* shownList() const;
};

}  // namespace ostrel::widgets
