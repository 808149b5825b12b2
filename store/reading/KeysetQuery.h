#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "store/reading/ResultRow.h"

namespace ostrel::store {

class Connection;
class Statement;

// The statements that read one record source in its order: the ordering fields and then rowid.
// Every read is a keyset query with a LIMIT, starting from a row's key, so its cost does not
// depend on how far into the table the row lies. "After a key" is written as one branch per
// prefix of the key (k1 = ? AND rowid > ?, then k1 > ?, ...) joined by UNION ALL, because SQLite
// does not use the rowid part of a row-value comparison to narrow an index range.
//
// An ordering field that may hold NULL can't serve as a key; such a source is read by OFFSET.
// Statements are prepared once and reset after every use, so none stays open between calls.
class KeysetQuery {
public:
    struct Source {
        QString table;            // schema spelling
        QStringList columns;      // the fields read as values
        QStringList orderFields;  // ordering fields before rowid
        QString condition;        // SQL over ?1..?n, or empty
        QVariantList conditionValues;
        bool byOffset = false;  // an ordering field may hold NULL
        // The condition's index finds the rows and they are sorted, rather than the order's index
        // being walked and filtered: right when few rows meet the condition.
        bool sortMatches = false;
        // Read-only values computed over each row (DerivedColumn::expression), read after the
        // columns as the row's last values.
        QStringList derived = {};
    };

    KeysetQuery(Connection& connection, Source source);
    ~KeysetQuery();
    KeysetQuery(const KeysetQuery&) = delete;
    KeysetQuery& operator=(const KeysetQuery&) = delete;

    const Source& source() const { return source_; }
    // The same statements for other values of the condition's parameters.
    void setConditionValues(const QVariantList& values) { source_.conditionValues = values; }
    // Whether this query reads `other` with the same statements (only the condition's values may
    // differ).
    bool sameStatements(const Source& other) const;
    bool byOffset() const { return source_.byOffset; }

    // Rows in order (or, for last/before, in reverse order). withValues false reads keys only.
    std::vector<ResultRow> first(int limit, bool withValues);
    std::vector<ResultRow> last(int limit, bool withValues);
    std::vector<ResultRow> after(const ResultRow& from, int limit, bool withValues);
    std::vector<ResultRow> before(const ResultRow& from, int limit, bool withValues);
    std::vector<ResultRow> atOffset(qint64 offset, int limit, bool withValues);
    // The value of an ordering field as the rows' keys hold it.
    QVariant keyOf(const QString& field, const QVariant& value) const;
    // The first row whose first ordering field is >= or = the value.
    std::optional<ResultRow> seek(bool equal, const QVariant& value);
    // The row by rowid, only if it belongs to the source when inSource is true.
    std::optional<ResultRow> byRowid(qint64 rowid, bool inSource);

    // Every row's value of one column (schema spelling) as text, in order, by one statement.
    QStringList texts(const QString& column);

    // Whether at least `rows` rows meet the condition (looking no further); the largest rowid
    // (read once).
    bool hasAtLeast(qint64 rows);
    qint64 lastRowid();

    // The SQL texts, for the benchmark and the plan checks.
    enum class Kind {
        First,
        Last,
        After,
        Before,
        Offset,
        SeekAtLeast,
        SeekEqual,
        RowInSource,
        RowAnywhere
    };
    QString sql(Kind kind, bool withValues) const;
    // The values for ?1..?n of sql(kind): the condition's, then the key, the limit, the offset.
    // from is the row to start from (After, Before), value the sought value or the rowid.
    QVariantList bindings(Kind kind, const ResultRow* from, const QVariant& value, int limit,
                          qint64 offset = 0) const;

private:
    std::vector<ResultRow> run(Kind kind, bool withValues, const ResultRow* from,
                               const QVariant& value, int limit, qint64 offset = 0);
    QString selectList(bool withValues) const;
    QString orderClause(bool descending) const;
    QString column(const QString& field) const;
    QString ordering(const QString& field) const;
    QString keysAfter(bool descending, bool withValues) const;

    static constexpr int KindCount = int(Kind::RowAnywhere) + 1;
    Statement& statement(Kind kind, bool withValues);

    Connection& connection_;
    Source source_;
    // Prepared on first use, by kind and by whether values are read.
    std::array<std::unique_ptr<Statement>, 2 * KindCount> statements_;
    // The probes of a sorted list, kept as well: a list is refreshed on every move of a form.
    std::unique_ptr<Statement> atLeastProbe_;
    std::optional<qint64> lastRowid_;
};

}  // namespace ostrel::store
