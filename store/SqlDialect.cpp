#include "store/SqlDialect.h"

#include "store/FoldKey.h"
#include "store/Schema.h"

namespace ostrel::store {

QString SqlDialect::sameAs(const QString& lhs, const QString& parameter) const {
    return engine_ == Engine::Sqlite ? lhs + QStringLiteral(" IS ") + parameter
                                     : lhs + QStringLiteral(" IS NOT DISTINCT FROM ") + parameter;
}

QString SqlDialect::keyOf(const QString& operand) const {
    return engine_ == Engine::Sqlite ? FoldKey::of(operand)
                                     : '(' + FoldKey::serverExpression(operand) + ')';
}

QString SqlDialect::ordered(const QString& term, bool descending) const {
    // The row's key is never empty, and the server's indexes end in it in its own order (see
    // PostgresLayout): ordering it so lets the server walk them in either direction.
    if (engine_ == Engine::Sqlite || term == '"' + Schema::rowKey() + '"')
        return descending ? term + QStringLiteral(" DESC") : term;
    return term +
           (descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
}

QString SqlDialect::orderedByRows(const QStringList& terms, const QString& rowKey) const {
    QStringList keys;
    for (const QString& t : terms) keys << ordered(t);
    // The server sorts equal texts of a collation that ignores case in no order of its own.
    if (engine_ == Engine::Postgres) keys << ordered(rowKey);
    return keys.join(QStringLiteral(", "));
}

QString SqlDialect::unindexed(const QString& term) const {
    // SQLite: a unary + keeps the term's collation but is no longer the indexed field. The
    // server's planner chooses between an index and a sort by its own statistics.
    return engine_ == Engine::Sqlite ? QStringLiteral("+") + term : term;
}

}  // namespace ostrel::store
