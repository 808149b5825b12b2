/*
 * Reads scheduled actions by their next date, for a reminder's window or between two days. Both
 * reads only build a condition and its values; select() puts them into one statement, runs it and
 * turns each row into a DueAction, counting its days from the day given. A row whose next date is
 * NULL meets neither condition, as a comparison with NULL is never true in SQL.
 */
#include "store/reminders/DueActions.h"

#include <memory>

#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/schema/Schema.h"

namespace ostrel::store {

namespace {

const QString Table = QStringLiteral("ostreltable");

QString column(const QString& field) {
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QString orderColumn(const char* field) {
    return column(Schema::orderColumn(Table, QString::fromLatin1(field)));
}

// Every order ends in the row key, so that rows equal in all else still come in the same order on
// each run. In item order the tail names the item a second time, which changes nothing.
QString orderClause(DueActions::Order order) {
    const QString tail = column(QStringLiteral("nextdate")) + QLatin1Char(',') +
                         orderColumn("item") + QLatin1Char(',') + column(Schema::rowKey());
    switch (order) {
        case DueActions::Order::Item:
            return orderColumn("item") + QLatin1Char(',') + tail;
        case DueActions::Order::Action:
            return orderColumn("actionreqd") + QLatin1Char(',') + tail;
        case DueActions::Order::DueDate:
            break;
    }
    return tail;
}

std::vector<DueAction> select(Connection& db, const QString& condition, const QVariantList& values,
                              DueActions::Order order, const QDate& today) {
    // The names go into the text, the dates are bound. The column numbers read below follow this
    // list, from 0 for the row key to 5 for the next date.
    const QString sql =
        QStringLiteral("select %1,%2,%3,%4,%5,%6 from %7 where %8 order by %9")
            .arg(column(Schema::rowKey()), column(QStringLiteral("item")),
                 column(QStringLiteral("actionreqd")), column(QStringLiteral("operative")),
                 column(QStringLiteral("method")), column(QStringLiteral("nextdate")),
                 column(Table), condition, orderClause(order));
    std::unique_ptr<Statement> s = db.prepare(sql);
    s->bindAll(values);
    std::vector<DueAction> rows;
    const auto text = [&s](int column) { return QString::fromUtf8(s->textBytes(column)); };
    QByteArray lastIso;
    QDate lastDue;
    while (s->step()) {
        DueAction a;
        a.id = s->int64(0);
        a.item = text(1);
        a.action = text(2);
        a.operative = text(3);
        a.method = text(4);
        // Rows come in date order mostly: a date is read once for its run of rows.
        const QByteArrayView iso = s->textBytes(5);
        if (iso != lastIso) {
            // Copied, because the view may not outlive the next step.
            lastIso = iso.toByteArray();
            lastDue = ShortDate::fromIso(QString::fromLatin1(lastIso));
        }
        a.due = lastDue;
        // Positive once the date has passed: due on the 10th and counted from the 13th gives 3,
        // due on the 15th gives -2.
        a.daysOverdue = int(a.due.daysTo(today));
        rows.push_back(std::move(a));
    }
    return rows;
}

}  // namespace

std::vector<DueAction> DueActions::read(Connection& db, const QDate& today, int days, Order order) {
    // A sum beyond QDate's range is an invalid date; the latest date ShortDate has then takes its
    // place as the bound.
    const QDate last = today.addDays(days);
    return select(db, column(QStringLiteral("nextdate")) + QStringLiteral(" <= ?"),
                  {ShortDate::toIso(last.isValid() ? last : ShortDate::maximum())}, order, today);
}

std::vector<DueAction> DueActions::between(Connection& db, const QDate& first, const QDate& last,
                                           const QDate& today) {
    const QString next = column(QStringLiteral("nextdate"));
    // Both ends are included, and a first day after the last gives no rows.
    return select(db, next + QStringLiteral(" >= ? and ") + next + QStringLiteral(" <= ?"),
                  {ShortDate::toIso(first), ShortDate::toIso(last)}, Order::DueDate, today);
}

}  // namespace ostrel::store
