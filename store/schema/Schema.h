#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <span>
#include <vector>

namespace ostrel::store {

// Integer, Real, Link and Bytes are the kinds of the tables beside the eleven: a whole number, a
// finite number (as Number, stored as a floating point number), the row key of a row of another
// table (FieldDef::linkTo), and bytes.
enum class FieldKind { Text, LongText, Date, Number, Integer, Real, Link, Bytes };

// What a field's constraint checks: no control character, no more than its size, not empty (nor
// only blanks), a date of the calendar as yyyy-MM-dd, a finite number, a whole number.
enum class FieldRule { Printable, WithinSize, Filled, Date, Number, WholeNumber };

class SqlDialect;

struct FieldDef {
    QString name;
    FieldKind kind;
    int size = 0;    // maximum length of a Text field; 0 otherwise
    QString linkTo;  // the table whose row a Link field names
};

struct IndexDef {
    QString name;   // the name forms use; unique per table only
    QString field;  // the one key field
    bool unique = false;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    // Look-ups without regard to case; nullptr / -1 when absent.
    const FieldDef* field(const QString& name) const;
    int fieldIndex(const QString& name) const;
    const IndexDef* index(const QString& name) const;
};

// The tables of the database file (the eleven, then those beside them), their fields and their
// indexes.
class Schema {
public:
    // The version of this layout, kept in the file's user_version. Version 0 is the layout before
    // tables had a key field of their own and before the rules covered every character.
    // Version 1 is the layout before every indexed text field had an order key. Version 2 is the
    // layout before the file noted the rows whose keys another program left stale. Version 3 is
    // the layout before the tables beside the eleven. Version 4 is the layout before the reasons
    // given for changes and the audit trail's index by time.
    static constexpr int LayoutVersion = 5;

    static const std::vector<TableDef>& tables();
    // The eleven, which every version of the register has had (and an old register holds).
    static std::span<const TableDef> baseTables();
    static const TableDef* table(const QString& name);  // without regard to case

    // SQLite keeps index names in one name space; each table's index is stored as table_index.
    static QString storedIndexName(const QString& table, const QString& index);

    // The statements that lay out an empty database file (its version is set apart): the tables
    // and their indexes (tableStatements), then the notes of stale keys (staleKeyStatements),
    // then the guards of the unique fields (UniqueGuards).
    static QStringList createStatements();
    // The tables with their key, field-kind and rule constraints, and the indexes (also two the
    // layer keeps for its own queries and forms can't select: ostreltable_nextdateindex and
    // historytable_itemindex on item, actionreqd), in an engine's terms: one layout for a file
    // and for a server.
    static QStringList tableStatements(const SqlDialect& dialect);
    // The rules of a field, in the order its constraints are declared, and the number of each
    // rule's error (ErrorNumbers.h), which its constraint's name holds.
    static std::vector<FieldRule> rules(const TableDef& table, const FieldDef& field);
    static int ruleNumber(FieldRule rule);
    // Those of them that note a row whose field another program changed without its order key
    // (the key the layer writes): the table staleKeyTable() and a trigger on each table with such
    // keys, in plain SQL, so that any SQLite still writes the file. A handle that opens the file
    // writes those rows' keys anew (RowKeys::fillLacking).
    static QStringList staleKeyStatements();
    static QString staleKeyTable();  // the table name and row key of each row noted

    // Every text field an index holds has a key field beside it (see FoldKey): the index is made
    // on the key, and an order, a search or a condition on the field compares keys. In a file
    // every key is written by the layer (RowKeys) with its field; a unique index's field is also
    // guarded by the file itself, its key computed there once a row is written (UniqueGuards).
    static bool isKeyed(const QString& table, const QString& field);
    // A field that may hold NULL (a date or a number left empty); texts are never NULL.
    static bool mayBeEmpty(const FieldDef& field) {
        return field.kind == FieldKind::Date || field.kind == FieldKind::Number ||
               field.kind == FieldKind::Integer || field.kind == FieldKind::Real;
    }
    // A text field a unique index holds: unique without regard to case for every writer.
    static bool isGuardedByFile(const QString& table, const QString& field);
    // The column a field is ordered and compared by: its key, else the field itself.
    static QString orderColumn(const QString& table, const QString& field);
    // A value as the order column holds it: the key of a keyed field's value, else the value.
    static QVariant orderValue(const QString& table, const QString& field, const QVariant& value);
    // The name fields that may not be empty (nor made only of blanks).
    static bool isRequired(const QString& table, const QString& field);
    static QString keyField(const QString& field);  // "item" -> "item_key"

    // The integer key field of every table (an alias of its rowid); forms never show it.
    static QString rowKey();
    // The version a row of a file keeps (a column of every table, counted up by a trigger on
    // each write of the row), and the statements of those triggers. A server keeps its own.
    static bool hasRowVersion(const QString& table);
    static QString rowVersion();
    static QStringList rowVersionStatements();

    // The stored name of a field constraint: "<number> <table>.<field>". Connection reads the
    // number and the field back from SQLite's message.
    static QString constraintName(int number, const QString& table, const QString& field);
};

}  // namespace ostrel::store
