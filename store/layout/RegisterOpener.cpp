#include "store/layout/RegisterOpener.h"

#include "store/audit/AuditSeal.h"
#include "store/audit/AuditWitness.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/layout/LayoutVersion.h"
#include "store/layout/PostgresLayout.h"

namespace ostrel::store {

namespace {

LayoutVersion::Upgrade upgradeFor(Connection::Access access) {
    switch (access) {
        case Connection::Access::ReadWrite:
            return LayoutVersion::Upgrade::Here;
        case Connection::Access::ReadOnly:
            return LayoutVersion::Upgrade::ByAWriter;
        case Connection::Access::Inspect:
            break;
    }
    return LayoutVersion::Upgrade::Never;
}

// A writable handle seals what other programs left unsealed in the audit trail (where the file
// can't be written now, a later opening or write does it), then takes part in every write.
void sealTrail(Connection& db, SqliteConnection& file) {
    try {
        if (AuditSeal::pending(file)) db.transaction([&] { AuditSeal::sealPending(file); });
    } catch (const EngineError&) {
    }
    file.setWitness(std::make_unique<AuditWitness>());
}

}  // namespace

Connection RegisterOpener::open(const QString& path, Connection::Access access) {
    Connection db(path, access);
    SqliteConnection* file = db.file();
    if (!file) {
        PostgresLayout::admit(db);
        return db;
    }
    // Reading the layout is the first read of the file: a file that is not a database fails
    // here, and one without this system's layout is refused. A handle that only inspects the
    // file never brings it up to date.
    LayoutVersion::admit(db, upgradeFor(access));
    file->finishOpening(&RegisterOpener::open);
    if (access == Connection::Access::ReadWrite) sealTrail(db, *file);
    return db;
}

}  // namespace ostrel::store
