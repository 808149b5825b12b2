/*
 * Reads and writes the corrections setting as "on" or "off" in a table of names and values.
 */
#include "store/audit/AuditSettings.h"

#include "store/engine/Connection.h"
#include "store/schema/AuditTables.h"

namespace ostrel::store {

bool AuditSettings::correctionsAsked(Connection& db) {
    auto value = db.prepare(QStringLiteral("SELECT \"value\" FROM \"%1\" WHERE \"name\" = ?")
                                .arg(AuditTables::settings()));
    value->bind(1, AuditTables::correctionsSetting());
    // A register with no row for the setting reads as off, as does any value other than "on".
    return value->step() && value->value(0).toString() == QLatin1String("on");
}

void AuditSettings::askCorrections(Connection& db, bool on) {
    const QString table = AuditTables::settings();
    // Value first, then name: both statements below take their parameters in this order.
    const QVariantList values{on ? QStringLiteral("on") : QStringLiteral("off"),
                              AuditTables::correctionsSetting()};
    db.transaction([&] {
        // No row changed means the setting was never stored, so it is inserted; one transaction
        // holds both steps.
        if (db.execute(
                QStringLiteral("UPDATE \"%1\" SET \"value\" = ? WHERE \"name\" = ?").arg(table),
                values) == 0)
            db.execute(
                QStringLiteral("INSERT INTO \"%1\" (\"value\", \"name\") VALUES (?, ?)").arg(table),
                values);
    });
}

}  // namespace ostrel::store
