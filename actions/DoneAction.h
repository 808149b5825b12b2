#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "store/traceability/StandardUse.h"

namespace ostrel::actions {

// What Do Action's Update stores: the history row and the new state of the scheduled action.
struct DoneAction {
    // The history row, in the order its fields are set.
    QVariant item;
    QVariant date;  // yyyy-MM-dd, the actual date
    QVariant results;
    QVariant actionreqd;
    QVariant notes;
    QVariant operative;  // who did it (Action By)

    // The scheduled action: its row and the fields the action changes.
    qint64 actionRow = 0;  // rowid in ostreltable
    QVariant lastdate;
    QVariant nextdate;
    QVariant opertemp;
    // The scheduled action as it was read: stored only while the row still holds it.
    std::vector<std::pair<QString, QVariant>> actionAsRead;

    // The standards used, recorded with the history row with their state on its date.
    store::StandardUses standards;
};

}  // namespace ostrel::actions
