#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "store/schema/SqlDialect.h"

namespace ostrel::store {

// The SQL texts the forms hand to the engine, in the one grammar they use:
//   select (* | field {, field}) from table
//     [where field = ?  |  where field (<= | =) datevalue("short date")]
//     [order by field [, field]] [;]
// Names may stand in square brackets (group must); keywords and names are matched without regard
// to case; no blank is needed beside a quote, bracket or parenthesis. Every name is checked
// against the schema. A query parameter is written "?" and its value is bound, never spliced.
struct SqlQuery {
    enum class Compare { Equal, OnOrBefore };
    struct Condition {
        QString field;  // schema spelling
        Compare compare = Compare::Equal;
        bool isParameter = false;  // "= ?"
        QString isoDate;           // the datevalue(...) date as yyyy-MM-dd when !isParameter
    };

    QString table;       // schema spelling
    QStringList fields;  // schema spelling, in the order written; empty for *
    std::optional<Condition> where;
    QStringList orderBy;  // schema spelling, zero to two fields

    // The schema fields the query returns, in order (all of the table's for *).
    QStringList resultFields() const;
    int parameterCount() const { return where && where->isParameter ? 1 : 0; }

    // The same query as a statement of the engine: identifiers quoted, the condition's value a "?".
    QString statementText(const SqlDialect& dialect) const;
    // The where clause's comparison over ?1 as the engine runs it (empty without one): a text
    // field with a key is compared by its key.
    QString conditionText() const;
    // The values to bind to statementText(): the caller's parameter (the key of it for a field with
    // a key), or the datevalue date as yyyy-MM-dd. Throws EngineError (ParameterMissing) when the
    // query needs a parameter that `parameters` lacks.
    QVariantList boundValues(const QVariantList& parameters = {}) const;
};

class SqlText {
public:
    // Throws EngineError (SyntaxError, TableNotFound, FieldNotFound) for anything else; the text
    // says where the text went wrong.
    static SqlQuery parse(const QString& text);

    // True when the text is a bare table name of the schema rather than a query.
    static bool isTableName(const QString& text);
    // The schema spelling of a bare table name (square brackets and blanks around it allowed);
    // empty when the text is not one.
    static QString tableName(const QString& text);
};

}  // namespace ostrel::store
