/*
 * Lists the item window's entry fields, all but itemBox, so that callers can treat them as one
 * group; a control not yet set appears as nullptr.
 */
#include "items/ItemControls.h"

#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/LookupCombo.h"

namespace ostrel::items {

QList<QWidget*> ItemControls::openFields() const {
    return {descriptionBox,     groupCombo,         locationCombo, departmentCombo,
            purchaseDatePicker, serialNumberBox,    statusCombo,   supplierBox,
            firstUserFieldBox,  secondUserFieldBox, memoBox};
}

}  // namespace ostrel::items
