#pragma once

#include <QString>
#include <vector>

#include "reports/labels/ItemLabel.h"

namespace ostrel::store {
class Connection;
}

namespace ostrel::reports {

// The labels of the items a run chooses, read from the register.
class ItemLabels {
public:
    // The items in the order of one of their fields (item, location, group, department, status,
    // serialno: the orders of the item listings), then by item. With a `field` and `value`, only
    // the items whose field holds that value (without regard to case); with `item` alone, that
    // one item.
    struct Choice {
        QString order = QStringLiteral("item");
        QString field;
        QString value;
    };

    static std::vector<ItemLabel> read(store::Connection& db, const Choice& choice);
    // True for an action that is a calibration: its name holds "calibrat" (Calibration,
    // Calibrate, Kalibrierung...) without regard to case.
    static bool isCalibration(const QString& action);
    // The fields a choice may order by or pick on.
    static bool isChoiceField(const QString& field);
};

}  // namespace ostrel::reports
