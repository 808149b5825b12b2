#include "items/ItemControls.h"

#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/DatePicker.h"
#include "widgets/bound/LookupCombo.h"

namespace ostrel::items {

QList<QWidget*> ItemControls::openFields() const {
    return {description, DBCombo1, DBCombo2, DBCombo3, SSDate, serialno,
            DBCombo4,    supplier, user1,    user2,    memo};
}

}  // namespace ostrel::items
