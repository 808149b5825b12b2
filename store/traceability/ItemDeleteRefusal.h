#pragma once

#include <QString>

namespace ostrel::store {

class Connection;

// Why an item may not be deleted: deleting it would take with it records of calibrations that
// must stay as they were made (its uses as a standard on other items' history rows, the impact
// reviews of its failures, the files kept with its history rows), since those rows name the item
// and go with it.
class ItemDeleteRefusal {
public:
    // The one message that tells the user why `item` (the item's reference, as shown) can't be
    // deleted; '' when nothing keeps it.
    static QString of(Connection& db, qint64 itemId, const QString& item);
};

}  // namespace ostrel::store
