#include "store/schema/SqlDialect.h"

#include "store/base/FoldKey.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

QString quoted(const QString& name) {
    return '"' + name + '"';
}

bool isText(FieldKind kind) {
    return kind == FieldKind::Text || kind == FieldKind::LongText;
}

// What each rule checks, in a file and on a server: %1 is the field, %2 its size (or, in the
// server's date, the year it reads).
struct RuleText {
    FieldRule rule;
    const char* file;
    const char* server;
};

constexpr RuleText ruleTexts[] = {
    // Control characters other than tab, line feed and carriage return: a NUL would also end the
    // text for length() and comparisons, so the other rules could not see past it. The GLOB
    // class is built with char() so that the layout text itself holds no control character.
    {FieldRule::Printable,
     "instr(%1, char(0)) = 0 AND NOT %1 GLOB char(42, 91, 1, 45, 8, 11, 12, 14, 45, 31, 93, 42)",
     "%1 COLLATE \"C\" !~ E'[\\\\x01-\\\\x08\\\\x0b\\\\x0c\\\\x0e-\\\\x1f]'"},
    {FieldRule::WithinSize, "length(%1) <= %2", "char_length(%1) <= %2"},
    // Blanks that leave a required name empty: space, tab, line feed, carriage return, no-break
    // space.
    {FieldRule::Filled, "trim(%1, char(32, 9, 10, 13, 160)) <> ''",
     "btrim(%1 COLLATE \"C\", E' \\t\\n\\r\\u00a0') <> ''"},
    // A date as yyyy-MM-dd that names a day of the calendar, from 0100-01-01 on. On the server
    // the CASE makes the number reads run only on a text of the right shape.
    {FieldRule::Date,
     "%1 IS NULL OR (%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date(%1, '+0 "
     "days') IS %1 AND %1 >= '0100-01-01')",
     "%1 IS NULL OR CASE WHEN %1 ~ '^[0-9]{4}-(0[1-9]|1[0-2])-[0-9]{2}$' AND %1 >= '0100-01-01' "
     "THEN substr(%1, 9, 2)::int BETWEEN 1 AND CASE substr(%1, 6, 2) WHEN '02' THEN CASE WHEN "
     "(%2 % 4 = 0 AND %2 % 100 <> 0) OR %2 % 400 = 0 THEN 29 ELSE 28 END WHEN '04' THEN 30 WHEN "
     "'06' THEN 30 WHEN '09' THEN 30 WHEN '11' THEN 30 ELSE 31 END ELSE false END"},
    // A finite number. A NaN can't be stored in a file (SQLite keeps it as NULL); an infinity is
    // refused there by its size.
    {FieldRule::Number,
     "%1 IS NULL OR (typeof(%1) IN ('integer', 'real') AND abs(%1) <= 1.7976931348623157e308)",
     "%1 IS NULL OR %1 NOT IN ('NaN'::float8, 'Infinity'::float8, '-Infinity'::float8)"},
    // A whole number: a file's INTEGER column also keeps a text or a real that doesn't convert.
    // A server's bigint holds nothing else.
    {FieldRule::WholeNumber, "%1 IS NULL OR typeof(%1) = 'integer'", ""},
};

}  // namespace

QString SqlDialect::sameAs(const QString& lhs, const QString& parameter) const {
    return engine_ == Engine::Sqlite ? lhs + QStringLiteral(" IS ") + parameter
                                     : lhs + QStringLiteral(" IS NOT DISTINCT FROM ") + parameter;
}

QString SqlDialect::ordered(const QString& term, bool descending, bool mayBeEmpty) const {
    if (engine_ == Engine::Sqlite || !mayBeEmpty)
        return descending ? term + QStringLiteral(" DESC") : term;
    return term +
           (descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
}

QString SqlDialect::orderedByRows(const QStringList& terms, const QString& rowKey) const {
    QStringList keys = terms;
    // The server sorts equal texts of a collation that ignores case in no order of its own.
    if (engine_ == Engine::Postgres) keys << ordered(rowKey, false, false);
    return keys.join(QStringLiteral(", "));
}

QString SqlDialect::unindexed(const QString& term) const {
    // SQLite: a unary + keeps the term's collation but is no longer the indexed field. The
    // server's planner chooses between an index and a sort by its own statistics.
    return engine_ == Engine::Sqlite ? QStringLiteral("+") + term : term;
}

QString SqlDialect::snapshotReading() const {
    return engine_ == Engine::Postgres
               ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY")
               : QString();
}

QString SqlDialect::mappedReading(qint64 bytes) const {
    return engine_ == Engine::Sqlite ? QStringLiteral("PRAGMA mmap_size = %1").arg(bytes)
                                     : QString();
}

QString SqlDialect::pageCache(qint64 kibibytes) const {
    return engine_ == Engine::Sqlite ? QStringLiteral("PRAGMA cache_size = -%1;").arg(kibibytes)
                                     : QString();
}

QString SqlDialect::storedType(FieldKind kind) const {
    const bool file = engine_ == Engine::Sqlite;
    switch (kind) {
        case FieldKind::Number:
            return file ? QStringLiteral("NUMERIC") : QStringLiteral("double precision");
        case FieldKind::Real:
            return file ? QStringLiteral("REAL") : QStringLiteral("double precision");
        case FieldKind::Integer:
        case FieldKind::Link:
            return file ? QStringLiteral("INTEGER") : QStringLiteral("bigint");
        case FieldKind::Bytes:
            return file ? QStringLiteral("BLOB") : QStringLiteral("bytea");
        case FieldKind::Text:
        case FieldKind::LongText:
        case FieldKind::Date:
            break;
    }
    return file ? QStringLiteral("TEXT") : QStringLiteral("text");
}

QString SqlDialect::columnType(FieldKind kind) const {
    const QString type = storedType(kind);
    if (isText(kind))
        return type + (engine_ == Engine::Sqlite
                           ? QStringLiteral(" NOT NULL DEFAULT '' COLLATE NOCASE")
                           : QStringLiteral(" COLLATE ostrel_nocase NOT NULL DEFAULT ''"));
    if (kind == FieldKind::Date)
        return type + (engine_ == Engine::Sqlite ? QStringLiteral(" COLLATE BINARY")
                                                 : QStringLiteral(" COLLATE \"C\""));
    if (kind == FieldKind::Link) return type + QStringLiteral(" NOT NULL");
    if (kind == FieldKind::Bytes)
        return type + (engine_ == Engine::Sqlite ? QStringLiteral(" NOT NULL DEFAULT x''")
                                                 : QStringLiteral(" NOT NULL DEFAULT '\\x'"));
    return type;
}

QString SqlDialect::linkClause(const QString& table, const QString& key) const {
    return QString(" REFERENCES %1 (%2) ON DELETE CASCADE").arg(quoted(table), quoted(key));
}

QString SqlDialect::ruleCheck(FieldRule rule, const QString& field, int size) const {
    const QString q = quoted(field);
    for (const RuleText& r : ruleTexts) {
        if (r.rule != rule) continue;
        if (engine_ == Engine::Sqlite)
            return QString::fromLatin1(r.file).replace("%1", q).replace("%2",
                                                                        QString::number(size));
        const QString second = rule == FieldRule::Date ? QString("substr(%1, 1, 4)::int").arg(q)
                                                       : QString::number(size);
        return QString::fromLatin1(r.server).replace("%1", q).replace("%2", second);
    }
    return QString();
}

QString SqlDialect::constraint(const QString& name, const QString& check) const {
    return QString(engine_ == Engine::Sqlite ? " CONSTRAINT %1 CHECK(%2)"
                                             : " CONSTRAINT %1 CHECK (%2)")
        .arg(quoted(name), check);
}

QString SqlDialect::rowKeyColumn() const {
    // A file's key is an alias of its rowid, so that a rebuild of the file keeps each row's
    // number (the rowid that bookmarks and grids hold).
    return quoted(Schema::rowKey()) +
           (engine_ == Engine::Sqlite
                ? QStringLiteral(" INTEGER PRIMARY KEY")
                : QStringLiteral(" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
}

QStringList SqlDialect::keyColumns(const TableDef& table) const {
    QStringList columns;
    if (engine_ == Engine::Postgres) {
        // The server computes every key on every write.
        for (const FieldDef& f : table.fields)
            if (Schema::isKeyed(table.name, f.name))
                columns << QString("%1 text COLLATE \"C\" GENERATED ALWAYS AS (%2) STORED")
                               .arg(quoted(Schema::keyField(f.name)),
                                    FoldKey::serverExpression(quoted(f.name)));
        return columns;
    }
    // A file's keys are written by the layer with their field; a row that another program
    // writes without them gets them when a handle next opens the file. The unique rule of a
    // unique index's field is kept by the file itself beside the table (UniqueGuards), so that
    // the table holds plain fields only.
    for (const FieldDef& f : table.fields)
        if (Schema::isKeyed(table.name, f.name))
            columns << quoted(Schema::keyField(f.name)) + " TEXT";
    return columns;
}

QString SqlDialect::indexKey(const QString& column, const FieldDef& field, bool isOrderKey) const {
    if (engine_ == Engine::Postgres)
        // An empty date sorts first, as the keyset reads it.
        return quoted(column) + (Schema::mayBeEmpty(field) ? " NULLS FIRST" : "");
    return quoted(column) + (isText(field.kind) && !isOrderKey ? " COLLATE NOCASE" : "") + " ASC";
}

QStringList SqlDialect::indexStatements(const QString& name, const QString& table,
                                        const QStringList& keys, bool unique) const {
    const QString on = QString("%1 ON %2").arg(quoted(name), quoted(table));
    if (engine_ == Engine::Sqlite)
        return {
            QString("CREATE %1INDEX %2 (%3)").arg(unique ? "UNIQUE " : "", on, keys.join(", "))};
    // The keyset reads an index's field (a unique field's key) and then the row's key; a unique
    // field has an index of that order beside the unique one.
    const QString ordered = (keys + QStringList{quoted(Schema::rowKey())}).join(", ");
    if (!unique) return {QString("CREATE INDEX %1 (%2)").arg(on, ordered)};
    return {
        QString("CREATE UNIQUE INDEX %1 (%2)").arg(on, keys.join(", ")),
        QString("CREATE INDEX %1 ON %2 (%3)").arg(quoted(name + "_order"), quoted(table), ordered)};
}

}  // namespace ostrel::store
