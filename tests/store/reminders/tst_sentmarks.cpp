// What --new-only keeps in the register: an action claimed by one run is reported by no other
// run at the same time, whatever machine it runs on; what was reported is marked for its due
// date and kind, what was not is given up; and a claim of a run that never finished lapses.

#include <QTest>

#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/reminders/SentMarks.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::DueAction;
using store::SentMarks;

namespace {

// Three actions of PUMP-01, due on the 10th, 12th and 20th; counted from the 11th.
std::vector<DueAction> dueActions(test::TestFolder& f) {
    std::vector<DueAction> due;
    for (int day : {10, 12, 20}) {
        f.exec("insert into ostreltable (item, actionreqd, nextdate) values ('PUMP-01', ?, ?)",
               {QString("Check %1").arg(day), QDate(2000, 3, day).toString(Qt::ISODate)});
        DueAction a;
        a.id = f.scalar("select max(id) from ostreltable").toLongLong();
        a.item = "PUMP-01";
        a.due = QDate(2000, 3, day);
        a.daysOverdue = 11 - day;
        due.push_back(a);
    }
    return due;
}

QList<qint64> ids(const std::vector<DueAction>& actions) {
    QList<qint64> out;
    for (const DueAction& a : actions) out << a.id;
    return out;
}

}  // namespace

class TestSentMarks : public QObject {
    Q_OBJECT

private slots:
    void oneRunAtATimeReportsAnAction();
};

void TestSentMarks::oneRunAtATimeReportsAnAction() {
    test::TestFolder f;
    const std::vector<DueAction> due = dueActions(f);
    store::Connection other = store::RegisterOpener::open(f.databasePath());
    const QDateTime now(QDate(2000, 3, 11), QTime(8, 0), Qt::UTC);

    // This run claims all three; another run at the same time gets none of them.
    QCOMPARE(ids(SentMarks::claim(f.db(), due, now)), ids(due));
    QVERIFY(SentMarks::claim(other, due, now.addSecs(60)).empty());

    // The first two were mailed, the third was not: it is given up, and the other run takes it.
    SentMarks::settle(f.db(), {due[0], due[1]}, {due[2]}, QDate(2000, 3, 11));
    QCOMPARE(f.count("remindersent"), 2);
    QCOMPARE(ids(SentMarks::claim(other, due, now.addSecs(120))), QList<qint64>{due[2].id});

    // The other run was killed before it settled: its claim lapses, and a later run reports it.
    const QDateTime later = now.addSecs(120 + 60 * SentMarks::ClaimMinutes);
    QVERIFY(SentMarks::claim(f.db(), due, later.addSecs(-1)).empty());
    QCOMPARE(ids(SentMarks::claim(f.db(), due, later.addSecs(1))), QList<qint64>{due[2].id});
    SentMarks::settle(f.db(), {due[2]}, {}, QDate(2000, 3, 11));

    // Marked for their due date and kind: nothing again that day; the second again once overdue.
    QVERIFY(SentMarks::claim(other, due, later.addSecs(600)).empty());
    std::vector<DueAction> dayAfter = due;
    for (DueAction& a : dayAfter) ++a.daysOverdue;
    QCOMPARE(ids(SentMarks::claim(other, dayAfter, later.addDays(1))), QList<qint64>{due[1].id});
    QCOMPARE(f.count("remindersent"), 3);
}

QTEST_MAIN(TestSentMarks)
#include "tst_sentmarks.moc"
