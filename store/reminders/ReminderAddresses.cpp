/*
 * Reads and changes the address table. all() lists the rows, and book() turns them into a map for
 * repeated lookups by find(), which sees the table as it was when the book was made. set()
 * replaces rows instead of updating them.
 */
#include "store/reminders/ReminderAddresses.h"

#include <memory>

#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"
#include "store/schema/ReminderTables.h"
#include "store/schema/Schema.h"
#include "store/writing/RowWriter.h"

namespace ostrel::store {

std::vector<ReminderAddresses::Entry> ReminderAddresses::all(Connection& db) {
    std::unique_ptr<Statement> s = db.prepare(
        QStringLiteral("select \"operative\", \"address\" from \"%1\" order by \"%2\"")
            .arg(ReminderTables::addressTable(),
                 Schema::orderColumn(ReminderTables::addressTable(), QStringLiteral("operative"))));
    std::vector<Entry> out;
    while (s->step()) out.push_back({s->value(0).toString(), s->value(1).toString()});
    return out;
}

ReminderAddresses::Book ReminderAddresses::book(Connection& db) {
    Book b;
    // Where two rows fold to the same key, the later one in the order of all() wins.
    for (const Entry& e : all(db)) b[FoldKey::of(e.operative)] = e.address;
    return b;
}

QString ReminderAddresses::find(const Book& book, const QString& operative) {
    // The key must be folded just as book() folds it, or names that differ only in case would be
    // missed.
    const auto it = book.find(FoldKey::of(operative));
    return it == book.end() ? QString() : it->second;
}

void ReminderAddresses::set(Connection& db, const QString& operative, const QString& address) {
    const TableDef* table = Schema::table(ReminderTables::addressTable());
    db.transaction([&] {
        std::unique_ptr<Statement> s =
            db.prepare(QStringLiteral("select \"id\" from \"%1\" where \"%2\" = ?")
                           .arg(ReminderTables::addressTable(),
                                Schema::orderColumn(ReminderTables::addressTable(),
                                                    QStringLiteral("operative"))));
        // The order column holds converted values, so the name is converted the same way before it
        // is compared.
        s->bind(1, Schema::orderValue(ReminderTables::addressTable(), QStringLiteral("operative"),
                                      operative));
        std::vector<qint64> ids;
        while (s->step()) ids.push_back(s->int64(0));
        // The ids are collected and the query is released before rows of the same table are
        // removed.
        s.reset();
        for (qint64 id : ids) RowWriter::remove(db, *table, id);
        if (!address.isEmpty())
            RowWriter::insert(
                db, *table,
                {{QStringLiteral("operative"), operative}, {QStringLiteral("address"), address}});
    });
}

}  // namespace ostrel::store
