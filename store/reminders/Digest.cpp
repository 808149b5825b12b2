/*
 * Turns a list of due actions into a heading, an aligned plain text or CSV. All three split the
 * list by overdue(), so their counts and groups agree, and an action due today counts as overdue
 * everywhere. Nothing is sorted here: rows come out in the order they were given, within each
 * group in the text.
 */
#include "store/reminders/Digest.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "store/base/ShortDate.h"

namespace ostrel::store {

namespace {

QString days(int n) {
    return n == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(n);
}

// The sign picks the words: 3 gives "3 days overdue", -1 gives "in 1 day", the minus taken off
// before days() sees it.
QString when(const DueAction& a) {
    if (a.daysOverdue == 0) return QStringLiteral("due today");
    if (a.daysOverdue > 0) return days(a.daysOverdue) + QStringLiteral(" overdue");
    return QStringLiteral("in ") + days(-a.daysOverdue);
}

// The columns padded to their width: the due date, how long, item, action; the responsibility
// ends the line.
constexpr int Padded = 4;

// A group under its caption, each column as wide as its widest value: widths first, then the
// lines straight into the text.
void addGroup(QString& out, const QString& caption, const std::vector<const DueAction*>& rows,
              const std::function<const QString&(const DueAction&)>& shown,
              const std::function<const QString&(const DueAction&)>& howLong) {
    if (rows.empty()) return;
    out += QLatin1Char('\n') + caption + QLatin1Char('\n');
    qsizetype width[Padded] = {0, 0, 0, 0};
    for (const DueAction* a : rows) {
        width[0] = std::max(width[0], shown(*a).size());
        width[1] = std::max(width[1], howLong(*a).size());
        width[2] = std::max(width[2], a->item.size());
        width[3] = std::max(width[3], a->action.size());
    }
    // Pads to the column's width and adds two spaces between columns: a text of 7 in a column of
    // 10 gets 5 spaces. The count can't fall below 2, because the widths were measured over these
    // same rows.
    const auto column = [&out](const QString& text, qsizetype w) {
        out += text;
        out.append(QString(w - text.size() + 2, QLatin1Char(' ')));
    };
    for (const DueAction* a : rows) {
        out += QLatin1String("  ");
        column(shown(*a), width[0]);
        column(howLong(*a), width[1]);
        column(a->item, width[2]);
        column(a->action, width[3]);
        out += a->operative;
        out += QLatin1Char('\n');
    }
}

QByteArray csvField(const QString& value) {
    QByteArray bytes = value.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r'))
        return bytes;
    // Inner quotes are doubled before the outer ones go on: say "hi" becomes "say ""hi""".
    return '"' + bytes.replace("\"", "\"\"") + '"';
}

}  // namespace

int Digest::overdueCount(const std::vector<DueAction>& actions) {
    return int(std::count_if(actions.begin(), actions.end(),
                             [](const DueAction& a) { return a.overdue(); }));
}

QString Digest::heading(const std::vector<DueAction>& actions, const QDate& today, int daysAhead) {
    const int overdue = overdueCount(actions);
    // What is not overdue is taken as due ahead: 5 actions with 2 overdue give "2 overdue, 3 due
    // within".
    return QStringLiteral("Ostrel reminders for %1: %2 overdue, %3 due within %4")
        .arg(ShortDate::format(today))
        .arg(overdue)
        .arg(qsizetype(actions.size()) - overdue)
        .arg(days(daysAhead));
}

QString Digest::text(const std::vector<DueAction>& actions, const QDate& today, int daysAhead) {
    QString out = heading(actions, today, daysAhead) + QLatin1Char('\n');
    if (actions.empty()) return out + QStringLiteral("\nNothing is overdue or due.\n");
    // The short form of each day and the words of each number of days, made once.
    QHash<qint64, QString> dayTexts;
    QHash<int, QString> howLong;
    // The reference returned points into the hash, and a later insert may move what it points to.
    // addGroup uses each one before it asks for the next; keep it so, or return a copy.
    const auto shown = [&dayTexts](const DueAction& a) -> const QString& {
        auto it = dayTexts.find(a.due.toJulianDay());
        if (it == dayTexts.end())
            it = dayTexts.insert(a.due.toJulianDay(), ShortDate::format(a.due));
        return *it;
    };
    const auto words = [&howLong](const DueAction& a) -> const QString& {
        auto it = howLong.find(a.daysOverdue);
        if (it == howLong.end()) it = howLong.insert(a.daysOverdue, when(a));
        return *it;
    };
    // The groups point into the caller's list, which must stay unchanged until both are written.
    std::vector<const DueAction*> overdue, ahead;
    for (const DueAction& a : actions) (a.overdue() ? overdue : ahead).push_back(&a);
    // 64 characters a line is only an estimate to save regrowing; longer lines still fit.
    out.reserve(out.size() + qsizetype(actions.size()) * 64);
    addGroup(out, QStringLiteral("Overdue"), overdue, shown, words);
    addGroup(out, QStringLiteral("Due within ") + days(daysAhead), ahead, shown, words);
    return out;
}

QByteArray Digest::csv(const std::vector<DueAction>& actions) {
    QByteArray out = "status,item,action,responsibility,method,due,days_overdue\r\n";
    for (const DueAction& a : actions) {
        // The fields must stay in the order of the header line above. An action due today is
        // written as "overdue" with 0 days.
        out += (a.overdue() ? "overdue," : "due,") + csvField(a.item) + ',' + csvField(a.action) +
               ',' + csvField(a.operative) + ',' + csvField(a.method) + ',' +
               ShortDate::toIso(a.due).toLatin1() + ',' + QByteArray::number(a.daysOverdue) +
               "\r\n";
    }
    return out;
}

}  // namespace ostrel::store
