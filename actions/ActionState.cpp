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

void ActionState::apply(const ActionControls& c, Row row) {
    const bool browsing = row == Browsing;
    const bool entry = row == Adding || row == Editing;
    const bool doing = row == DoingAction;

    enable({c.DBCombo1, c.DBCombo2, c.DBCombo3, c.DBCombo4, c.DBCombo7, c.text2, c.Text3, c.Text6},
           entry);
    c.DBCombo5->setEnabled(entry || doing);
    enable({c.Text4, c.Text5, c.SSDateCombo1}, doing);
    enable({c.op1, c.op2, c.op3}, browsing || doing);
    c.navigator->setEnabled(browsing);
    enable({c.newc, c.editc, c.findc, c.deletec}, browsing);
    c.savec->setEnabled(row == Adding);
    c.upd->setEnabled(row == Editing);

    c.addhis->setVisible(!doing);
    c.addhis->setEnabled(browsing);
    c.updatec->setVisible(doing);
    c.updatec->setEnabled(doing);
    c.Text8->setEnabled(false);
}

}  // namespace ostrel::actions
