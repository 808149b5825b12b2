/*
 * Gathers the controls that a form opens and locks together; the item box isn't among them.
 */
#include "items/ItemControls.h"

#include "widgets/BoundMemo.h"
#include "widgets/BoundTextBox.h"
#include "widgets/DatePicker.h"
#include "widgets/LookupCombo.h"

namespace ostrel::items {

QList<QWidget*> ItemControls::openFields() const {
    return {description, DBCombo1, DBCombo2, DBCombo3, SSDate, serialno,
            DBCombo4,    supplier, user1,    user2,    memo};
}

}  // namespace ostrel::items
