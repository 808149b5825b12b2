#include "actions/ActionForm.h"
#include "store/base/EngineError.h"
#include "store/records/DataControl.h"

namespace ostrel::actions {

// The scheduled action becomes the current row of the actions as any move makes it, so the
// reposition fills the item's lists; a row that is gone leaves the form where it was, with the
// data control's own message.
bool ActionForm::showRow(const QString& table, qint64 rowid) {
    if (table != QLatin1String("ostreltable")) return false;
    try {
        controls_.scheduledActions->setBookmark(rowid);
    } catch (const store::EngineError& error) {
        controls_.scheduledActions->reportError(error);
        return false;
    }
    return true;
}

}  // namespace ostrel::actions
