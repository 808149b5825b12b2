#pragma once

#include <QString>
#include <QStringList>

namespace ostrel::store {

// Where the SQL of the two engines differs in what the engine layer writes: each difference is
// answered here, and nowhere else.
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

private:
    Engine engine_;
};

}  // namespace ostrel::store
