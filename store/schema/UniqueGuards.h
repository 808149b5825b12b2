#pragma once

#include <QString>
#include <QStringList>

namespace ostrel::store {

// A unique text field is unique without regard to case for every writer of a file, the sqlite3
// tool as much as this program: a guard table beside its table holds each row's number and
// field with the field's key computed by the file (the generated fields of FoldKey, made once
// when the row is written), and triggers on the table keep the guard in step and refuse a row
// whose key another row has. The table itself holds only plain fields and the order key the
// layer writes (RowKeys), so another program reads it at the engine's pace.
class UniqueGuards {
public:
    // The guard tables, their indexes and triggers (a file only: a server computes the keys of
    // its own table).
    static QStringList statements();
    // Fills every guard from its table's rows, for a file whose tables were rebuilt without
    // their triggers.
    static QStringList fillStatements();
    // The guard of a table's unique field: "<table>_<field>_unique".
    static QString guardTable(const QString& table, const QString& field);
};

}  // namespace ostrel::store
