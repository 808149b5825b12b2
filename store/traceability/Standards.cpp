/*
 * Keeps and reads the marks that make items standards. An item is a standard when it has a row in
 * `standards`, so an empty kind means "no standard" both in what kindOf returns and in what mark
 * is given.
 */
#include "store/traceability/Standards.h"

#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"
#include "store/traceability/StandardKind.h"
#include "store/traceability/TraceabilityError.h"

namespace ostrel::store {

QString Standards::kindOf(Connection& db, qint64 itemId) {
    auto st = db.prepare("SELECT kind FROM standards WHERE itemid = ?");
    st->bind(1, itemId);
    return st->step() ? st->value(0).toString() : QString();
}

void Standards::mark(Connection& db, qint64 itemId, const QString& kind) {
    // Only the stored words pass, so "Working standard" is refused where "working" is accepted.
    // The check comes before the transaction, so nothing has been written when it throws.
    if (!kind.isEmpty() && !StandardKind::stored().contains(kind))
        throw TraceabilityError(traceabilityErrors::NotAStandard,
                                QString("\"%1\" is no kind of standard.").arg(kind));
    db.transaction([&] {
        if (kind.isEmpty()) {
            db.execute("DELETE FROM standards WHERE itemid = ?", {itemId});
            // This leaves only the lambda, not mark itself.
            return;
        }
        // An item already marked just changes its kind; the insert runs only when the update
        // touched no row, which avoids a second row for the item.
        if (db.execute("UPDATE standards SET kind = ? WHERE itemid = ?", {kind, itemId}) == 0)
            db.execute("INSERT INTO standards (itemid, kind) VALUES (?, ?)", {itemId, kind});
    });
}

std::vector<Standards::Standard> Standards::all(Connection& db) {
    auto st = db.prepare(
        "SELECT i.id, i.item, i.description, s.kind FROM standards s JOIN itemtable i ON i.id = "
        "s.itemid ORDER BY i.item_key, i.id");
    std::vector<Standard> found;
    while (st->step())
        found.push_back({st->int64(0), st->value(1).toString(), st->value(2).toString(),
                         st->value(3).toString()});
    return found;
}

qint64 Standards::itemId(Connection& db, const QString& item) {
    // The item is looked up by its folded key, so the text must be folded by FoldKey as here and
    // not compared as typed.
    auto st = db.prepare("SELECT id FROM itemtable WHERE item_key = ?");
    st->bind(1, FoldKey::of(item));
    return st->step() ? st->int64(0) : 0;
}

}  // namespace ostrel::store
