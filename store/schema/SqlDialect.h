#pragma once

#include <QString>
#include <QStringList>

namespace ostrel::store {

enum class FieldKind;
enum class FieldRule;
struct FieldDef;
struct TableDef;

// Where the SQL of the two engines differs, in what the layer writes and in how it reads: each
// difference is answered here, and nowhere else.
class SqlDialect {
public:
    enum class Engine { Sqlite, Postgres };
    explicit SqlDialect(Engine engine) : engine_(engine) {}

    Engine engine() const { return engine_; }

    // "lhs equals the value of parameter", NULL equal to NULL.
    QString sameAs(const QString& lhs, const QString& parameter) const;
    // An ORDER BY term in a direction; an empty field (NULL) comes first in ascending order.
    // Only a field that may be empty says so, so that the server's plain indexes serve the rest.
    QString ordered(const QString& term, bool descending, bool mayBeEmpty) const;
    // An ORDER BY list of terms (each ordered already) under which rows of equal terms come in
    // the order they were added, as an index holds them (a file's index ends in the row's key).
    QString orderedByRows(const QStringList& terms, const QString& rowKey) const;
    // An ordering term the engine should not walk an index for (the rows are to be sorted).
    QString unindexed(const QString& term) const;

    // The statements a handle runs for a use of its own; an empty text where the engine needs
    // none. A report reads one snapshot of a server's register from its first row to its last,
    // in one transaction that can't write, and maps a file into memory (up to `bytes`).
    QString snapshotReading() const;
    QString mappedReading(qint64 bytes) const;
    // A page cache of `kibibytes` for a long write into a file.
    QString pageCache(qint64 kibibytes) const;

    // The layout's statements in the engine's terms (Schema says what they hold). Names are
    // given as they are and quoted here.
    // The declared type of a field of a kind (as the server also reports it), and the column
    // after its name: type, collation, default.
    QString storedType(FieldKind kind) const;
    QString columnType(FieldKind kind) const;
    // What follows a Link field's type: the row of `table` whose `key` it names, and the rows
    // that name a row going with it.
    QString linkClause(const QString& table, const QString& key) const;
    // What a rule checks of a field of a maximum `size`, and the constraint of a field that
    // checks it under its name.
    QString ruleCheck(FieldRule rule, const QString& field, int size) const;
    QString constraint(const QString& name, const QString& check) const;
    // The integer key of every table's rows, and the order keys of a table's indexed text fields.
    QString rowKeyColumn() const;
    QStringList keyColumns(const TableDef& table) const;
    // An index's term for a column that holds a field (or the field's order key), and the
    // statements that make an index on such terms.
    QString indexKey(const QString& column, const FieldDef& field, bool isOrderKey) const;
    QStringList indexStatements(const QString& name, const QString& table, const QStringList& keys,
                                bool unique) const;

private:
    Engine engine_;
};

}  // namespace ostrel::store
