#include "store/calibration/OutOfTolerance.h"

#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"

namespace ostrel::store {

QSet<QString> OutOfTolerance::items(Connection& db) {
    // The decided calibrations with their item and date; a fail with no later one is the last.
    // The calibrations lead (`+` keeps a file's planner from walking the whole history and
    // looking each row up among them: a register's calibrations are few beside its history).
    QSet<QString> items;
    db.readKept(
        QStringLiteral(
            "SELECT h.\"item\" FROM \"calresults\" c JOIN \"historytable\" h ON h.\"id\" = "
            "+c.\"historyid\" WHERE c.\"result\" = 'fail' AND NOT EXISTS (SELECT 1 FROM "
            "\"calresults\" "
            "c2 JOIN \"historytable\" h2 ON h2.\"id\" = c2.\"historyid\" WHERE h2.\"item_key\" = "
            "h.\"item_key\" AND c2.\"result\" IN ('pass', 'adjusted', 'fail') AND (h2.\"date\" > "
            "h.\"date\" OR (h2.\"date\" = h.\"date\" AND h2.\"id\" > h.\"id\")))"),
        {}, [&](const Statement& row) { items.insert(FoldKey::of(row.value(0).toString())); });
    return items;
}

}  // namespace ostrel::store
