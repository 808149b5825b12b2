/*
 * Joins each query from a beginning that opens datevalue(, the quoted day, and an ending that
 * closes the parenthesis. The pieces only make sense together.
 */
#include "schedules/ScheduleQuery.h"

#include "store/base/ShortDate.h"

namespace ostrel::schedules {

namespace {

const QString OnBeginning = QStringLiteral("select * from ostreltable where [nextdate]=datevalue(");
const QString ByBeginning =
    QStringLiteral("select * from ostreltable where [nextdate]<=datevalue(");

// Each ending starts with the closing parenthesis: dueBy() with Order::Item ends in ")order by
// item", straight after the date's closing quote.
QString ending(ScheduleQuery::Order order) {
    switch (order) {
        case ScheduleQuery::Order::None:
            return QStringLiteral(");");
        case ScheduleQuery::Order::Item:
            return QStringLiteral(")order by item");
        case ScheduleQuery::Order::Action:
            return QStringLiteral(")order by actionreqd");
        case ScheduleQuery::Order::DueDate:
            return QStringLiteral(")order by nextdate");
    }
    return QString();
}

// The quotes make the date a text argument for datevalue.
QString quoted(const QDate& day) {
    return QLatin1Char('"') + store::ShortDate::format(day) + QLatin1Char('"');
}

}  // namespace

QString ScheduleQuery::dueOn(const QDate& day) {
    return OnBeginning + quoted(day) + ending(Order::None);
}

QString ScheduleQuery::dueBy(const QDate& day, Order order) {
    return ByBeginning + quoted(day) + ending(order);
}

}  // namespace ostrel::schedules
