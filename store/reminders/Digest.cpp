#include "store/reminders/Digest.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "store/base/ShortDate.h"

namespace ostrel::store {

namespace {

QString days(int n) {
    return n == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(n);
}

QString when(const DueAction& a) {
    if (a.daysOverdue == 0) return QStringLiteral("due today");
    if (a.daysOverdue > 0) return days(a.daysOverdue) + QStringLiteral(" overdue");
    return QStringLiteral("in ") + days(-a.daysOverdue);
}

using Line = QStringList;

// The lines of one group, each column as wide as its widest value.
void addGroup(QString& out, const QString& caption, const std::vector<Line>& lines) {
    if (lines.empty()) return;
    out += QLatin1Char('\n') + caption + QLatin1Char('\n');
    std::vector<qsizetype> width(lines.front().size(), 0);
    for (const Line& l : lines)
        for (qsizetype i = 0; i < l.size(); ++i) width[i] = std::max(width[i], l[i].size());
    for (const Line& l : lines) {
        QString row = QStringLiteral("  ");
        for (qsizetype i = 0; i < l.size(); ++i)
            row += i + 1 == l.size() ? l[i] : l[i].leftJustified(width[i] + 2);
        out += row + QLatin1Char('\n');
    }
}

QByteArray csvField(const QString& value) {
    QByteArray bytes = value.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r'))
        return bytes;
    return '"' + bytes.replace("\"", "\"\"") + '"';
}

}  // namespace

int Digest::overdueCount(const std::vector<DueAction>& actions) {
    return int(std::count_if(actions.begin(), actions.end(),
                             [](const DueAction& a) { return a.overdue(); }));
}

QString Digest::heading(const std::vector<DueAction>& actions, const QDate& today, int daysAhead) {
    const int overdue = overdueCount(actions);
    return QStringLiteral("Ostrel reminders for %1: %2 overdue, %3 due within %4")
        .arg(ShortDate::format(today))
        .arg(overdue)
        .arg(qsizetype(actions.size()) - overdue)
        .arg(days(daysAhead));
}

QString Digest::text(const std::vector<DueAction>& actions, const QDate& today, int daysAhead) {
    QString out = heading(actions, today, daysAhead) + QLatin1Char('\n');
    if (actions.empty()) return out + QStringLiteral("\nNothing is overdue or due.\n");
    std::vector<Line> overdue, ahead;
    QHash<qint64, QString> shown;  // the short form of each day, made once
    for (const DueAction& a : actions) {
        auto day = shown.find(a.due.toJulianDay());
        if (day == shown.end()) day = shown.insert(a.due.toJulianDay(), ShortDate::format(a.due));
        (a.overdue() ? overdue : ahead).push_back({*day, when(a), a.item, a.action, a.operative});
    }
    addGroup(out, QStringLiteral("Overdue"), overdue);
    addGroup(out, QStringLiteral("Due within ") + days(daysAhead), ahead);
    return out;
}

QByteArray Digest::csv(const std::vector<DueAction>& actions) {
    QByteArray out = "status,item,action,responsibility,method,due,days_overdue\r\n";
    for (const DueAction& a : actions) {
        out += (a.overdue() ? "overdue," : "due,") + csvField(a.item) + ',' + csvField(a.action) +
               ',' + csvField(a.operative) + ',' + csvField(a.method) + ',' +
               ShortDate::toIso(a.due).toLatin1() + ',' + QByteArray::number(a.daysOverdue) +
               "\r\n";
    }
    return out;
}

}  // namespace ostrel::store
