/*
 * Turns each attachment that AttachmentStore reports as damaged into a finding for Repair, looking
 * up the item's name for the text.
 */
#include "store/repair/AttachmentFindings.h"

#include "store/attachments/AttachmentErrors.h"
#include "store/attachments/AttachmentStore.h"
#include "store/engine/Connection.h"

namespace ostrel::store {

std::vector<Repair::Error> AttachmentFindings::of(Connection& db) {
    std::vector<Repair::Error> found;
    for (const AttachmentInfo& a : AttachmentStore::damaged(db)) {
        QString item;
        auto st = db.prepare("SELECT item FROM itemtable WHERE id = ?");
        st->bind(1, a.itemId);
        // Without a matching row the name stays empty, and the damage is still reported.
        if (st->step()) item = st->value(0).toString();
        // The four texts are filled in together, so a "%1" within a name stays as it is.
        found.push_back({attachmentErrors::Damaged,
                         QString("The attachment %1 of the item %2 (added %3 by %4) is damaged: "
                                 "its bytes no longer match the SHA-256 kept with it. Repair "
                                 "can't mend it; attach the file again.")
                             .arg(a.name, item, a.addedAt, a.addedBy)});
    }
    return found;
}

}  // namespace ostrel::store
