/*
 * Turns the window's state into enabled and visible flags on its controls. apply sets each flag
 * outright, whatever state came before, so it can be run again after a browser page is built late.
 */
#include "actions/ActionState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <initializer_list>

#include "store/records/DataControl.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/LookupCombo.h"
#include "widgets/bound/RecordNavigator.h"

namespace ostrel::actions {

namespace {
void enable(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
        if (w) w->setEnabled(on);  // a browser page not built yet gets its state when built
}
}  // namespace

void ActionState::apply(const ActionControls& controls, Row row) {
    const bool browsing = row == Browsing;
    const bool entry = row == Adding || row == Editing;
    const bool doing = row == DoingAction;

    enable({controls.itemRef, controls.action, controls.frequency, controls.responsibility,
            controls.method, controls.actionDate, controls.nextActionDate, controls.comments},
           entry);
    // Action By is open both while a row is entered and while an action is done, so it belongs to
    // neither group. It is used without a null check, so it must exist before the first call.
    controls.actionBy->setEnabled(entry || doing);
    enable({controls.results, controls.notes, controls.actualDate}, doing);
    enable({controls.indexByItem, controls.indexByAction, controls.indexByResponsibility},
           browsing || doing);
    controls.navigator->setEnabled(browsing);
    enable({controls.addButton, controls.editButton, controls.findButton, controls.deleteButton},
           browsing);
    controls.saveButton->setEnabled(row == Adding);
    controls.updateButton->setEnabled(row == Editing);

    // The two buttons take turns: Do Action is hidden only in DoingAction, when the other one
    // shows. In Adding and Editing it stays visible but disabled.
    controls.doActionButton->setVisible(!doing);
    controls.doActionButton->setEnabled(browsing);
    controls.updateDoneButton->setVisible(doing);
    controls.updateDoneButton->setEnabled(doing);
    controls.dueDate->setEnabled(false);
}

}  // namespace ostrel::actions
