/*
 * Builds the overdue query's text, with today written in the short date form between double quotes
 * and the chosen ending right after the closing bracket.
 */
#include "store/rules/OverdueQuery.h"

#include "store/base/ShortDate.h"

namespace ostrel::store {

QString OverdueQuery::text(const QDate& today, Ending ending) {
    return QStringLiteral(
               "select [item],[actionreqd] from ostreltable where [nextdate]<=datevalue(") +
           u'"' + ShortDate::format(today) + u'"' +
           (ending == Ending::OrderByItem ? QStringLiteral(")order by item")
                                          : QStringLiteral(");"));
}

}  // namespace ostrel::store
