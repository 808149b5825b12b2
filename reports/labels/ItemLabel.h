#pragma once

#include <QDate>
#include <QString>

namespace ostrel::reports {

// What one item's label holds: the item and its calibration as the register has it now. The
// calibration is the item's calibration action due first (an action whose name speaks of
// calibration); the dates are empty when it has none, or none with such a date.
struct ItemLabel {
    QString item;
    QString description;
    QDate nextDue;
    QDate lastDone;
    QString doneBy;  // who did the last one
};

}  // namespace ostrel::reports
