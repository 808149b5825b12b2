#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "store/calibration/PointReading.h"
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

    // A calibration's readings at the action's test points, where the user recorded any: they
    // and the result they give are stored with the history row. None: nothing of a calibration.
    std::vector<store::PointReading> readings;
    store::DecisionRule::Kind decisionRule = store::DecisionRule::Kind::Simple;
};

}  // namespace ostrel::actions
