/*
 * Keeps reminders from being repeated. unreported() picks the actions to report and mark() records
 * them; both ask isMarked() with the same key. Marking belongs after the report: an action marked
 * first would be left out of it.
 */
#include "store/reminders/SentMarks.h"

#include <memory>

#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/schema/ReminderTables.h"
#include "store/schema/Schema.h"
#include "store/writing/RowWriter.h"

namespace ostrel::store {

namespace {

const QString Select = QStringLiteral(
    "select count(*) from \"remindersent\" where \"actionid\" = ? and \"nextdate\" = ? and "
    "\"kind\" = ?");

// The order must match the three placeholders in Select.
QVariantList key(const DueAction& a) {
    return {a.id, ShortDate::toIso(a.due), SentMarks::kind(a)};
}

bool isMarked(Statement& s, const DueAction& a) {
    s.reset();
    s.bindAll(key(a));
    // A count gives a row even when nothing matches, so the number decides, not the row.
    return s.step() && s.int64(0) > 0;
}

}  // namespace

// A kind that turns from "due" to "overdue" changes the key, so the action is reported once more
// for the same date.
QString SentMarks::kind(const DueAction& action) {
    return action.overdue() ? QStringLiteral("overdue") : QStringLiteral("due");
}

std::vector<DueAction> SentMarks::unreported(Connection& db,
                                             const std::vector<DueAction>& actions) {
    std::unique_ptr<Statement> s = db.prepare(Select);
    std::vector<DueAction> out;
    for (const DueAction& a : actions)
        if (!isMarked(*s, a)) out.push_back(a);
    return out;
}

void SentMarks::mark(Connection& db, const std::vector<DueAction>& actions, const QDate& day) {
    if (actions.empty()) return;
    const TableDef* table = Schema::table(ReminderTables::sentTable());
    db.transaction([&] {
        std::unique_ptr<Statement> marked = db.prepare(Select);
        for (const DueAction& a : actions) {
            // Asked again inside the transaction, since another run may have marked the action
            // after unreported() looked.
            if (isMarked(*marked, a)) continue;
            // Removes the action's marks whatever their date or kind, so the insert leaves it with
            // one.
            db.execute(QStringLiteral("delete from \"remindersent\" where \"actionid\" = ?"),
                       {a.id});
            RowWriter::insert(db, *table,
                              {{QStringLiteral("actionid"), a.id},
                               {QStringLiteral("nextdate"), ShortDate::toIso(a.due)},
                               {QStringLiteral("kind"), kind(a)},
                               {QStringLiteral("sentdate"), ShortDate::toIso(day)}});
        }
    });
}

}  // namespace ostrel::store
