#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "store/schema/Schema.h"

namespace ostrel::store {

class SqlDialect;

// The register's audit trail: one entry for every insert, update and delete of a row of every
// other table, written by the register's own triggers (whoever writes), so that no change is
// made without a trace. An entry holds when (the engine's clock, UTC, as ISO text), the table and
// the row's key, what was done (insert, update, delete), the row as it was (`before`: the fields
// an update changed, the whole row a delete removed), the row after the change (`after`, empty
// for a delete), who and through what program; then the digest of `after` (SHA-256) and the
// hash of the entry chained to the one before it. A server seals an entry as it is written; a
// file leaves that to the program (a file's triggers use only the engine's built-in functions),
// and its rules allow that one change: the digest and hash from empty to a value (and with them,
// once, who and through what). Nothing else of an entry is ever updated or deleted.
//
// A file's triggers enter who as unknown and through what as another program; the program that
// wrote an entry names itself in it as it seals it, which the rules allow once. Beside it: the
// register's settings, the corrections of done actions and the reasons given for changes.
class AuditTables {
public:
    static std::vector<TableDef> tables();

    static QString trail();        // "audittrail"
    static QString settings();     // "auditsettings": name, value
    static QString corrections();  // "historycorrections": supersedes, correction, reason
    // "auditreasons": the reason typed for a change (entry: the trail's entry it explains).
    static QString reasons();
    // The through-what of a change that did not come through this program.
    static QString anotherProgram();
    // The setting that keeps done actions from being changed in place; its values "on", "off".
    static QString correctionsSetting();

    // A table whose changes the trail records: every table of the layout but the trail.
    static bool isAudited(const QString& table);
    // A field of the trail that holds a row's state as the triggers write it ("before",
    // "after"): text escaped by the triggers themselves, which the rule against control
    // characters would only walk again, character by character, on every entry.
    static bool holdsRowState(const QString& table, const QString& field);
    // The register's own rules of the trail in an engine's terms: its index, the triggers of
    // every audited table of Schema::tables(), the trail's own rules (and on a server its
    // sealing), and the rule that keeps done actions when corrections are asked for.
    static QStringList statements(const SqlDialect& dialect);
    // A row's state as the trail holds it, as an expression of the engine over the row `row`
    // ("NEW", "OLD", or a table name): the same text a trigger writes for the same row.
    // The statement that starts the trail of a table that has rows and no entries yet: one
    // insert entry for each row, in the order of their keys, who and through what taken as a
    // trigger takes them.
    static QString startStatement(const SqlDialect& dialect, const TableDef& table);
    static QString rowState(const SqlDialect& dialect, const TableDef& table, const QString& row);
};

}  // namespace ostrel::store
