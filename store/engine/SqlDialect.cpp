#include "store/engine/SqlDialect.h"

namespace ostrel::store {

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

}  // namespace ostrel::store
