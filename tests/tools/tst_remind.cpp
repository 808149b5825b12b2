// ostrel-remind as a user meets it: its lists and their exit statuses, CSV, iCalendar read back by
// an independent reader, and mail through a stand-in sendmail, once and only once with
// --new-only; on a register file and (OSTREL_TEST_SERVER) on a server.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include "store/base/ShortDate.h"
#include "tests/support/registers/TestFolder.h"
#include "tests/tools/RemindRun.h"

using namespace ostrel;
using ostrel::test::RemindRun;
using ostrel::test::TestFolder;

namespace {

// A fixed day handed to the program with --today, so that neither the lists nor the expected dates
// depend on the clock.
const QDate Today(2024, 3, 1);

// Counts from Today: -10 is 20 February 2024 (a leap year), 7 is 8 March and 30 is 31 March.
QString iso(int offset) {
    return store::ShortDate::toIso(Today.addDays(offset));
}

}  // namespace

// Each test builds its own register, runs the built program on it as a separate process and judges
// it by exit status, output, mail taken and the rows of remindersent. No state passes from one
// test to the next, but within a test the runs share one register, so their order matters there.
class TestRemind : public QObject {
    Q_OBJECT

    // An action due `due` days from today (a null QVariant: none); its row key.
    qint64 action(TestFolder& f, const QString& item, const QString& action, const QVariant& due,
                  const QString& operative, const QString& method = QStringLiteral("Procedure A")) {
        f.exec(QStringLiteral("insert into ostreltable (item, actionreqd, method, period, "
                              "operative, nextdate) values (?, ?, ?, 'Monthly', ?, ?)"),
               {item, action, method, operative, due.isNull() ? QVariant() : iso(due.toInt())});
        // The highest id is taken for the row just inserted, which holds as long as ids grow and
        // nothing else writes to the register in between.
        return f.scalar(QStringLiteral("select max(id) from ostreltable")).toLongLong();
    }

    // Offsets chosen around the edges of a seven-day window: -10 and 0 count as overdue, 7 is the
    // last day inside, 8 the first outside, and one action has no date. The counts expected by the
    // tests below (2 overdue, 1 due, 3 marks) follow from these rows, so a change here changes
    // them too.
    void fill(TestFolder& f) {
        action(f, "PUMP-01", "Inspect seals", -10, "Fitter");
        action(f, "PUMP-01", "Replace filter", 0, "Fitter");
        action(f, "GAUGE-07", "Calibrate", 7, "Metrology");
        action(f, "SCALE-02", "Calibrate", 8, "Metrology");
        action(f, "GAUGE-07", "Check zero", QVariant(), "Metrology");
    }

    // The register's path goes first and the fixed day next; the options of the single test
    // follow.
    QStringList args(const TestFolder& f, QStringList more) {
        return QStringList{f.databasePath(), QStringLiteral("--today"),
                           store::ShortDate::toIso(Today)} +
               more;
    }

private slots:
    void listsInTwoGroups();
    void exitStatusTellsOfOverdue_data();
    void exitStatusTellsOfOverdue();
    void csvHoldsTheRegistersRows();
    void calendarReadBackByAnotherReader();
    void mailOncePerDueDateAndAgainWhenOverdue();
    void failingSendmailMarksNothing();
    void unwrittenListMarksNothing();
    void responsibilitiesGetTheirOwn();
    void wrongCommandLines_data();
    void wrongCommandLines();
};

void TestRemind::listsInTwoGroups() {
    TestFolder f;
    fill(f);
    RemindRun remind;
    const RemindRun::Result r = remind.run(args(f, {"--days", "7"}));
    // Status 3 says that something is overdue; it is not a failure of the run.
    QCOMPARE(r.status, 3);
    const QString out = QString::fromUtf8(r.out);
    const QStringList lines = out.split('\n');
    QCOMPARE(lines.first(),
             QStringLiteral("Ostrel reminders for %1: 2 overdue, 1 due within 7 days")
                 .arg(store::ShortDate::format(Today)));
    const qsizetype overdue = lines.indexOf("Overdue");
    const qsizetype due = lines.indexOf("Due within 7 days");
    QVERIFY(overdue > 0 && due > overdue);
    // The most overdue first, each with its date, how long, the item, action and responsibility.
    QVERIFY(lines[overdue + 1].contains("10 days overdue"));
    QVERIFY(lines[overdue + 1].contains("Inspect seals"));
    QVERIFY(lines[overdue + 1].contains(store::ShortDate::format(Today.addDays(-10))));
    QVERIFY(lines[overdue + 2].contains("due today"));
    QVERIFY(lines[overdue + 2].contains("Replace filter"));
    QVERIFY(lines[due + 1].contains("in 7 days"));
    QVERIFY(lines[due + 1].contains("GAUGE-07"));
    QVERIFY(lines[due + 1].contains("Metrology"));
    QVERIFY(!out.contains("SCALE-02"));    // due in 8 days
    QVERIFY(!out.contains("Check zero"));  // no due date

    // One day more brings in SCALE-02, due in 8 days, after GAUGE-07.
    const RemindRun::Result wider = remind.run(args(f, {"--days", "8", "--by", "item"}));
    const QStringList wide = QString::fromUtf8(wider.out).split('\n');
    const qsizetype ahead = wide.indexOf("Due within 8 days");
    QVERIFY(wide[ahead + 1].contains("GAUGE-07"));
    QVERIFY(wide[ahead + 2].contains("SCALE-02"));
}

void TestRemind::exitStatusTellsOfOverdue_data() {
    QTest::addColumn<QVariantList>("dues");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("nothing at all") << QVariantList{} << 0 << "Nothing is overdue or due.";
    // Of the two, only the action 3 days ahead falls into the default window; the one 20 days
    // ahead is not counted, and without anything overdue the status stays 0.
    QTest::newRow("only ahead") << QVariantList{3, 20} << 0 << "0 overdue, 1 due";
    QTest::newRow("due today is overdue") << QVariantList{0} << 3 << "1 overdue, 0 due";
    QTest::newRow("long overdue") << QVariantList{-400, 5} << 3 << "1 overdue, 1 due";
}

void TestRemind::exitStatusTellsOfOverdue() {
    QFETCH(QVariantList, dues);
    QFETCH(int, status);
    QFETCH(QString, says);
    TestFolder f;
    // The row with an empty list leaves the register without actions, which must still give a
    // report and status 0.
    for (const QVariant& due : dues) action(f, "ITEM", "Service", due, "Fitter");
    const RemindRun::Result r = RemindRun().run(args(f, {}));
    QCOMPARE(r.status, status);
    QVERIFY2(QString::fromUtf8(r.out).contains(says), r.out.constData());
}

void TestRemind::csvHoldsTheRegistersRows() {
    TestFolder f;
    fill(f);
    // The comma and the quotation marks force quoting: the fields are wrapped in quotes and each
    // inner quote is doubled.
    action(f, "MIXER, large", "Check \"guard\"", 2, "Fitter");
    const RemindRun::Result r = RemindRun().run(args(f, {"--format", "csv"}));
    QCOMPARE(r.status, 3);
    // Splitting at the line feed leaves the carriage return on each line, so the expected lines
    // end in \r and CRLF line ends are checked as well.
    const QList<QByteArray> lines = r.out.split('\n');
    QCOMPARE(lines[0], QByteArray("status,item,action,responsibility,method,due,days_overdue\r"));
    // Rows come by due date, so MIXER (2 days ahead) stands before GAUGE-07 (7 days). days_overdue
    // is negative for what is still ahead. SCALE-02 at 8 days is absent although no --days was
    // given, so the default window is 7 days.
    const QByteArray expected[] = {
        "overdue,PUMP-01,Inspect seals,Fitter,Procedure A," + iso(-10).toLatin1() + ",10\r",
        "overdue,PUMP-01,Replace filter,Fitter,Procedure A," + iso(0).toLatin1() + ",0\r",
        "due,\"MIXER, large\",\"Check \"\"guard\"\"\",Fitter,Procedure A," + iso(2).toLatin1() +
            ",-2\r",
        "due,GAUGE-07,Calibrate,Metrology,Procedure A," + iso(7).toLatin1() + ",-7\r",
    };
    QCOMPARE(lines.size(), qsizetype(std::size(expected)) + 2);  // the header, the last line end
    for (size_t i = 0; i < std::size(expected); ++i) QCOMPARE(lines[i + 1], expected[i]);
}

void TestRemind::calendarReadBackByAnotherReader() {
    TestFolder f;
    fill(f);
    // Semicolon, comma and backslash have to be escaped in iCalendar text, and the umlauts test
    // the encoding; the reader must give them back unchanged. The id is kept to move this action's
    // due date later.
    const qint64 moved =
        action(f, "WAAGE-Ä1", "Kalibrieren; prüfen, Øl", 3, "Messtechnik", "Verfahren\\7");
    RemindRun remind;
    // Runs the program for a window of so many days, has Python's icalendar module parse the
    // output and returns the events as JSON objects. The parser is independent of the program, so
    // a mistake in writing can't be cancelled out by the same mistake in reading.
    const auto events = [&](int days) {
        const RemindRun::Result r =
            remind.run(args(f, {"--format", "ics", "--days", QString::number(days)}));
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral(
                      "import sys, json, icalendar\n"
                      "cal = icalendar.Calendar.from_ical(sys.stdin.buffer.read())\n"
                      "print(json.dumps([{'uid': str(e['UID']), 'start': "
                      "e.decoded('DTSTART').isoformat(), 'end': e.decoded('DTEND').isoformat(),"
                      " 'allday': type(e.decoded('DTSTART')).__name__, 'summary': "
                      "str(e['SUMMARY']), 'description': str(e['DESCRIPTION'])} for e in "
                      "cal.walk('VEVENT')]))\n")});
        py.write(r.out);
        // The script reads its input to the end, so it would wait until the timeout if the channel
        // stayed open.
        py.closeWriteChannel();
        py.waitForFinished(60000);
        // When Python fails, its complaint is shown and no JSON arrives; the map then stays empty
        // and the caller's size check fails.
        if (py.exitCode() != 0) qWarning("%s", py.readAllStandardError().constData());
        // The key is the summary, not the UID, so that an event can be found again after its date
        // moved and its UID compared. Events with equal summaries would fall together.
        QMap<QString, QJsonObject> byUid;
        for (const QJsonValue& v : QJsonDocument::fromJson(py.readAllStandardOutput()).array())
            byUid.insert(v.toObject()["summary"].toString(), v.toObject());
        return byUid;
    };
    const QMap<QString, QJsonObject> first = events(7);
    // The offsets -10, 0, 3 and 7; overdue actions are in the calendar too, on their own past
    // dates.
    QCOMPARE(first.size(), 4);
    const QJsonObject e = first.value(QStringLiteral("WAAGE-Ä1: Kalibrieren; prüfen, Øl"));
    QCOMPARE(e["start"].toString(), iso(3));
    // The end of an all-day event is exclusive: due on 4 March, it ends on 5 March and covers one
    // day.
    QCOMPARE(e["end"].toString(), iso(4));
    QCOMPARE(e["allday"].toString(), QStringLiteral("date"));
    QCOMPARE(e["description"].toString(),
             QStringLiteral("Responsibility: Messtechnik\nMethod: Verfahren\\7"));
    QCOMPARE(first.value("PUMP-01: Inspect seals")["start"].toString(), iso(-10));

    // The action done: its due date moves, its UID stays, and the other UIDs stay their own.
    f.exec(QStringLiteral("update ostreltable set nextdate = ? where id = ?"), {iso(30), moved});
    const QMap<QString, QJsonObject> second = events(40);
    // The wider window adds SCALE-02 to the four; the action without a date still has no event.
    QCOMPARE(second.size(), 5);
    QCOMPARE(second.value(e["summary"].toString())["uid"], e["uid"]);
    QCOMPARE(second.value(e["summary"].toString())["start"].toString(), iso(30));
    QSet<QString> uids;
    for (const QJsonObject& o : second) uids.insert(o["uid"].toString());
    // A set drops duplicates, so five entries mean that no two events share a UID.
    QCOMPARE(uids.size(), 5);
}

void TestRemind::mailOncePerDueDateAndAgainWhenOverdue() {
    TestFolder f;
    fill(f);
    RemindRun remind;
    const QStringList mail{"--new-only", "--mail", "boss@example.org", "--mail",
                           "desk@example.org"};
    RemindRun::Result r = remind.run(args(f, mail));
    QCOMPARE(r.status, 3);
    std::vector<RemindRun::Mail> mails = remind.mails();
    QCOMPARE(mails.size(), size_t(2));
    // Each address gets a message of its own. -i keeps a line with a lone dot from ending the
    // text, and after -- the address can't be read as an option.
    QCOMPARE(mails[0].arguments, (QStringList{"-i", "--", "boss@example.org"}));
    QCOMPARE(mails[1].arguments, (QStringList{"-i", "--", "desk@example.org"}));
    for (const RemindRun::Mail& m : mails) {
        QVERIFY(m.text.contains("Subject: Ostrel reminders for"));
        QVERIFY(m.text.contains("Content-Type: text/plain; charset=UTF-8\r\n"));
        QVERIFY(m.text.contains("Inspect seals"));
        QVERIFY(m.text.contains("Replace filter"));
        QVERIFY(m.text.contains("GAUGE-07"));
    }
    QVERIFY(mails[0].text.contains("To: boss@example.org\r\n"));
    // One mark for each action reported (two overdue, one due), not for each message: two
    // addresses don't make six.
    QCOMPARE(f.count(QStringLiteral("remindersent")), 3);

    // Again, the same day: nothing new, nothing sent, still overdue.
    r = remind.run(args(f, mail));
    // The status tells the state of the register, not whether there was news, so it stays 3 with
    // nothing sent.
    QCOMPARE(r.status, 3);
    QCOMPARE(remind.mails().size(), size_t(2));
    QVERIFY(r.out.contains("0 messages sent"));

    // A week on: GAUGE-07 is overdue now (reported again), SCALE-02 comes into the window, the
    // two overdue ones of last week were reported as overdue already.
    r = remind.run(
        {f.databasePath(), "--today", iso(7), "--new-only", "--mail", "boss@example.org"});
    // The record is kept over all runs of this RemindRun, so the new message is the third, at
    // index 2. GAUGE-07 turns from due to overdue and keeps a single mark, so only SCALE-02 adds
    // one: 3 become 4.
    mails = remind.mails();
    QCOMPARE(mails.size(), size_t(3));
    QVERIFY(mails[2].text.contains("GAUGE-07"));
    QVERIFY(mails[2].text.contains("due today"));
    QVERIFY(mails[2].text.contains("SCALE-02"));
    QVERIFY(!mails[2].text.contains("Inspect seals"));
    // One mark per action, for its due date and kind now.
    QCOMPARE(f.count(QStringLiteral("remindersent")), 4);

    // Without --new-only everything is sent, and nothing more is marked.
    r = remind.run(args(f, {"--mail", "boss@example.org"}));
    // Three messages from before and this one; it lists the seals again although they were
    // reported long ago.
    QCOMPARE(remind.mails().size(), size_t(4));
    QVERIFY(remind.mails()[3].text.contains("Inspect seals"));
}

void TestRemind::failingSendmailMarksNothing() {
    TestFolder f;
    fill(f);
    RemindRun remind;
    remind.failing = true;
    const QStringList mail{"--new-only", "--mail", "boss@example.org"};
    RemindRun::Result r = remind.run(args(f, mail));
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("refused the mail to boss@example.org (exit status 75)"),
             r.err.constData());
    QVERIFY(r.err.contains("queue directory not writable"));
    QVERIFY(r.err.contains("not marked as reported"));
    QCOMPARE(f.count(QStringLiteral("remindersent")), 0);

    remind.failing = false;
    r = remind.run(args(f, mail));
    QCOMPARE(r.status, 3);
    QCOMPARE(remind.mails().size(), size_t(1));
    QVERIFY(remind.mails()[0].text.contains("Inspect seals"));
    QCOMPARE(f.count(QStringLiteral("remindersent")), 3);
}

void TestRemind::unwrittenListMarksNothing() {
    TestFolder f;
    fill(f);
    RemindRun remind;
    // Every write to this Linux device fails for lack of space. With no mail asked for, the
    // printed list is the report itself, so an action may be marked only once the list is written
    // out.
    remind.outputFile = QStringLiteral("/dev/full");
    const RemindRun::Result r = remind.run(args(f, {"--new-only"}));
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains("could not be written out; nothing is marked"), r.err.constData());
    QCOMPARE(f.count(QStringLiteral("remindersent")), 0);
}

void TestRemind::responsibilitiesGetTheirOwn() {
    TestFolder f;
    fill(f);
    RemindRun remind;
    // Setting addresses only answers 0, although the register holds overdue actions.
    QCOMPARE(remind
                 .run({f.databasePath(), "--set-address", "Metrology=lab@example.org",
                       "--set-address", "fitter=shop@example.org"})
                 .status,
             0);
    // The name is matched without regard to case: this replaces the address given for "fitter",
    // and the list below shows one line for it, spelled "Fitter".
    QCOMPARE(remind.run({f.databasePath(), "--set-address", "Fitter=workshop@example.org"}).status,
             0);
    const RemindRun::Result list = remind.run({f.databasePath(), "--addresses"});
    QCOMPARE(list.out, QByteArray("Fitter\tworkshop@example.org\nMetrology\tlab@example.org\n"));

    // Eight days bring in SCALE-02, so each responsibility has two actions and still gets only one
    // message.
    const RemindRun::Result r = remind.run(args(f, {"--mail-responsible", "--days", "8"}));
    QCOMPARE(r.status, 3);
    const std::vector<RemindRun::Mail> mails = remind.mails();
    QCOMPARE(mails.size(), size_t(2));
    QMap<QString, QByteArray> byAddress;
    // The address is the last argument, after -i and --. Looking messages up by it leaves the
    // order of sending open.
    for (const RemindRun::Mail& m : mails) byAddress.insert(m.arguments.last(), m.text);
    const QByteArray lab = byAddress.value("lab@example.org");
    const QByteArray shop = byAddress.value("workshop@example.org");
    QVERIFY(lab.contains("GAUGE-07") && lab.contains("SCALE-02"));
    QVERIFY(!lab.contains("PUMP-01"));
    QVERIFY(shop.contains("Inspect seals") && shop.contains("Replace filter"));
    QVERIFY(!shop.contains("GAUGE-07"));
}

// Status 2 stands for a mistake in the options, 1 for a register that isn't there. "-oi" looks
// like an option of sendmail and has to be refused as an address.
void TestRemind::wrongCommandLines_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("days not a number") << QStringList{"--days", "week"} << 2 << "--days";
    QTest::newRow("unknown format") << QStringList{"--format", "pdf"} << 2 << "--format";
    QTest::newRow("not an address") << QStringList{"--mail", "-oi"} << 2 << "not an e-mail";
    QTest::newRow("mail as csv") << QStringList{"--mail", "a@b.org", "--format", "csv"} << 2
                                 << "mail is sent as text";
    QTest::newRow("bad order") << QStringList{"--by", "colour"} << 2 << "--by";
    QTest::newRow("no such register")
        << QStringList{"/nonexistent/x.mdb"} << 1 << "there is no register";
}

void TestRemind::wrongCommandLines() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, says);
    TestFolder f;
    // An argument starting with a slash is itself the path of a register and takes the place of
    // the test's own; the options start with a dash, so the two can't be confused.
    const QStringList all =
        arguments.first().startsWith('/') ? arguments : QStringList{f.databasePath()} + arguments;
    const RemindRun::Result r = RemindRun().run(all);
    QCOMPARE(r.status, status);
    QVERIFY2(QString::fromUtf8(r.err).contains(says), r.err.constData());
    QVERIFY(RemindRun().mails().empty());
}

// The tests only start processes and read files, so an application without a GUI is enough and no
// display is needed.
QTEST_GUILESS_MAIN(TestRemind)
#include "tst_remind.moc"
