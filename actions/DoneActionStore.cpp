#include "actions/DoneActionStore.h"

#include "store/Connection.h"
#include "store/EngineError.h"
#include "store/ErrorNumbers.h"

namespace ostrel::actions {

DoneActionStore::DoneActionStore(const QString& databasePath) : path_(databasePath) {}

DoneActionStore::~DoneActionStore() = default;

void DoneActionStore::store(const DoneAction& done) {
    if (!connection_) connection_ = std::make_unique<store::Connection>(path_);
    store::Connection& db = *connection_;
    db.transaction([&] {
        db.execute(
            QStringLiteral("insert into historytable "
                           "(item, \"date\", results, actionreqd, notes, operative) "
                           "values (?, ?, ?, ?, ?, ?)"),
            {done.item, done.date, done.results, done.actionreqd, done.notes, done.operative});
        const int changed = db.execute(
            QStringLiteral("update ostreltable set lastdate = ?, nextdate = ?, results = ?, "
                           "notes = ?, opertemp = ? where rowid = ?"),
            {done.lastdate, done.nextdate, done.results, done.notes, done.opertemp,
             done.actionRow});
        if (changed != 1)
            throw store::EngineError(store::errors::NoCurrentRecord,
                                     QStringLiteral("No current record."));
    });
}

}  // namespace ostrel::actions
