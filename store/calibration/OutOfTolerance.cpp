#include "store/calibration/OutOfTolerance.h"

#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"

namespace ostrel::store {

std::unique_ptr<Statement> OutOfTolerance::prepare(Connection& db) {
    // The decided calibrations with their item and date; a fail with no later one is the last.
    // The fails are read first and their history rows found by number (CROSS JOIN keeps that
    // order on a file): a file whose statistics know the history but not the few calibrations
    // would otherwise walk the whole history, asking each row for a later calibration.
    return db.prepare(QStringLiteral(
        "SELECT h.\"item\" FROM \"calresults\" c CROSS JOIN \"historytable\" h WHERE h.\"id\" "
        "= c.\"historyid\" AND c.\"result\" = 'fail' AND NOT EXISTS (SELECT 1 FROM \"calresults\" "
        "c2 JOIN \"historytable\" h2 ON h2.\"id\" = c2.\"historyid\" WHERE h2.\"item_key\" = "
        "h.\"item_key\" AND c2.\"result\" IN ('pass', 'adjusted', 'fail') AND (h2.\"date\" > "
        "h.\"date\" OR (h2.\"date\" = h.\"date\" AND h2.\"id\" > h.\"id\")))"));
}

QSet<QString> OutOfTolerance::items(Statement& prepared) {
    QSet<QString> items;
    try {
        while (prepared.step()) items.insert(FoldKey::of(prepared.value(0).toString()));
    } catch (...) {
        prepared.reset();
        throw;
    }
    prepared.reset();
    return items;
}

QSet<QString> OutOfTolerance::items(Connection& db) {
    return items(*prepare(db));
}

}  // namespace ostrel::store
