#pragma once

#include <QMetaObject>
#include <memory>

#include "store/records/CursorState.h"
#include "store/records/RowShowing.h"
#include "store/records/TableNotice.h"

namespace ostrel::store {

// A data control's part in its handle's notice (see TableNotice): the program's other data
// controls on the same handle and table read a row this one wrote, inserted or deleted again
// where they show it, and this one reads theirs: the same user's other lists are no other user,
// and a row they show stays as it is stored.
class WriteNotices {
public:
    WriteNotices(CursorState& state, RowShowing& showing) : s(state), shown(showing) {}

    // Only the controls on this handle hear of a write, and of those only the ones over the table
    // written and not the writer.
    void listen(std::shared_ptr<TableNotice> handleNotice);
    void stopListening();

    void tellOthers(qint64 rowid);
    // Reads the current row again; in query mode its position is found again when it may have
    // moved.
    void refreshCurrent(qint64 rowid);

private:
    void writtenByOther(qint64 rowid);

    CursorState& s;
    RowShowing& shown;
    std::shared_ptr<TableNotice> notice;  // the handle's: writes told to and by the others
    QMetaObject::Connection listening;
};

}  // namespace ostrel::store
