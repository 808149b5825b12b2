/*
 * Makes the two errors that tell a user someone else changed or deleted the record being edited,
 * and recognises them again. is() goes by the error number alone, so the messages can be reworded
 * freely, and any EngineError carrying one of these numbers counts.
 */
#include "store/writing/OtherUserChange.h"

#include "store/base/ErrorNumbers.h"

namespace ostrel::store {

EngineError OtherUserChange::changed() {
    return EngineError(errors::ChangedByOther,
                       QStringLiteral("Another user changed this record after you started "
                                      "editing it. Your change was not saved; the record now "
                                      "shows their version."));
}

EngineError OtherUserChange::deleted() {
    return EngineError(errors::DeletedByOther,
                       QStringLiteral("Another user deleted this record after you started "
                                      "editing it. Your change was not saved."));
}

bool OtherUserChange::is(const EngineError& error) {
    return error.number() == errors::ChangedByOther || error.number() == errors::DeletedByOther;
}

}  // namespace ostrel::store
