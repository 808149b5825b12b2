#include "store/reminders/SentMarks.h"

#include <memory>

#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/schema/ReminderTables.h"
#include "store/schema/Schema.h"
#include "store/writing/RowWriter.h"

namespace ostrel::store {

namespace {

// A mark, or a claim of a run still within its time, of the action for its due date and kind.
const QString Held = QStringLiteral(
    "select count(*) from \"remindersent\" where \"actionid\" = ? and \"nextdate\" = ? and "
    "\"kind\" = ? and (\"sentdate\" is not null or \"claimedat\" > ?)");

QString stamp(const QDateTime& at) {
    return at.toUTC().toString(Qt::ISODate);
}

}  // namespace

QString SentMarks::kind(const DueAction& action) {
    return action.overdue() ? QStringLiteral("overdue") : QStringLiteral("due");
}

std::vector<DueAction> SentMarks::claim(Connection& db, const std::vector<DueAction>& actions,
                                        const QDateTime& now) {
    std::vector<DueAction> claimed;
    if (actions.empty()) return claimed;
    const TableDef* table = Schema::table(ReminderTables::sentTable());
    const QString lapsed = stamp(now.addSecs(-60 * ClaimMinutes));
    db.transaction([&] {
        claimed.clear();
        std::unique_ptr<Statement> held = db.prepare(Held);
        for (const DueAction& a : actions) {
            held->reset();
            held->bindAll({a.id, ShortDate::toIso(a.due), kind(a), lapsed});
            if (held->step() && held->int64(0) > 0) continue;
            db.execute(QStringLiteral("delete from \"remindersent\" where \"actionid\" = ?"),
                       {a.id});
            RowWriter::insert(db, *table,
                              {{QStringLiteral("actionid"), a.id},
                               {QStringLiteral("nextdate"), ShortDate::toIso(a.due)},
                               {QStringLiteral("kind"), kind(a)},
                               {QStringLiteral("claimedat"), stamp(now)}});
            claimed.push_back(a);
        }
    });
    return claimed;
}

void SentMarks::settle(Connection& db, const std::vector<DueAction>& reported,
                       const std::vector<DueAction>& unreported, const QDate& day) {
    if (reported.empty() && unreported.empty()) return;
    db.transaction([&] {
        for (const DueAction& a : reported)
            db.execute(QStringLiteral("update \"remindersent\" set \"sentdate\" = ?, "
                                      "\"claimedat\" = '' where \"actionid\" = ? and "
                                      "\"sentdate\" is null"),
                       {ShortDate::toIso(day), a.id});
        for (const DueAction& a : unreported)
            db.execute(QStringLiteral("delete from \"remindersent\" where \"actionid\" = ? and "
                                      "\"sentdate\" is null"),
                       {a.id});
    });
}

}  // namespace ostrel::store
