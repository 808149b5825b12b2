#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ostrel::store {

class Connection;
class SqliteConnection;
struct TableDef;

// The order keys the layer writes beside a table's indexed text fields (on a file, every one;
// the file guards the unique fields itself, see UniqueGuards), for every path that writes rows.
class RowKeys {
public:
    // The keys of a row of `table` written with these fields; none where the engine computes
    // every key itself (a register on a server: byLayer false).
    RowKeys(const TableDef& table, const QStringList& fields, bool byLayer = true);
    // The key columns of those of the fields that have one, in the order of the fields.
    const QStringList& columns() const { return columns_; }
    const QStringList& fields() const { return fields_; }  // the fields of those keys
    // The keys of a row's values (values[i] is the value of fields[i]), in the order of columns().
    QVariantList values(const QVariantList& values) const;

    // A row another program wrote without its keys (they are NULL) gets them: the first key of
    // each index is looked for, by the index itself, so a file whose rows all have them costs one
    // statement. So does a row whose field another program changed without its key, which the
    // file's triggers noted (see Schema::staleKeyStatements). Returns whether any row lacked
    // them or was noted.
    static bool lacking(Connection& db);
    static void fillLacking(Connection& db);
    // Every key that is not the key of its field (another program changed the field) is made
    // anew: a pass over every row, for the repair of the file.
    static void renewStale(Connection& db);

    // The key of a text as an SQL function of a file's handle, "ostrel_order_key(text)", for the
    // layer's own statements that write keys of many rows at once (see OrderKeyFunction).
    static void addFunction(SqliteConnection& file);
    static QString function();

private:
    QStringList columns_;
    QStringList fields_;
    QList<int> positions_;  // of the keyed fields
};

}  // namespace ostrel::store
