// The texts reminders are made of: iCalendar's escaping and line folding (RFC 5545), the mail
// as sendmail reads it, and which addresses are handed to sendmail at all.

#include <QTest>

#include "store/reminders/IcsCalendar.h"
#include "store/reminders/MailMessage.h"

using namespace ostrel::store;

// Checks the pure text functions of IcsCalendar and MailMessage against fixed inputs, with no
// register or file behind them. Qt Test runs each _data slot first and then its namesake once per
// row, where QFETCH picks the columns up by name and type. The slots share no state, so their
// order does not matter.
class TestReminderFormats : public QObject {
    Q_OBJECT

private slots:
    void escaping_data();
    void escaping();
    void folding_data();
    void folding();
    void uidsStayAndDiffer();
    void mail();
    void addresses_data();
    void addresses();
};

void TestReminderFormats::escaping_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "PUMP-01: Inspect"
                           << "PUMP-01: Inspect";
    QTest::newRow("comma and semicolon") << "a,b;c"
                                         << "a\\,b\\;c";
    // Backslashes must be doubled before other escapes are added, or the backslash put in front of
    // a comma would be doubled too.
    QTest::newRow("backslash first") << "C:\\x"
                                     << "C:\\\\x";
    // CR LF counts as one break, so it gives a single backslash and n, just as a bare LF does.
    QTest::newRow("line breaks") << "one\r\ntwo\nthree"
                                 << "one\\ntwo\\nthree";
}

void TestReminderFormats::escaping() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(IcsCalendar::escaped(text), escaped);
}

void TestReminderFormats::folding_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("short") << "SUMMARY:PUMP-01: Inspect seals";
    QTest::newRow("ASCII, long") << "DESCRIPTION:" + QString(200, 'x');
    // The name takes 8 bytes and each letter 2, so 33 letters reach 74 bytes and a cut at byte 75
    // would split the 34th.
    QTest::newRow("two-byte letters across the fold") << "SUMMARY:" + QString(90, QChar(0xe4));
    QTest::newRow("three-byte letters") << "SUMMARY:" + QString(60, QChar(0x20ac));
    QTest::newRow("Cyrillic and ASCII mixed")
        << "SUMMARY:" + QString::fromUtf8("ДАТЧИК-7: Поверка ").repeated(6);
}

void TestReminderFormats::folding() {
    QFETCH(QString, line);
    const QByteArray folded = IcsCalendar::folded(line);
    QVERIFY(folded.endsWith("\r\n"));
    QByteArray unfolded;
    // Dropping the last CR LF first keeps split from yielding an empty final piece; the earlier
    // pieces still end in CR.
    const QList<QByteArray> parts = folded.chopped(2).split('\n');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray part = parts[i];
        if (part.endsWith('\r')) part.chop(1);
        // The limit is in bytes, not characters, and counts a continuation's leading space but not
        // the line break.
        QVERIFY2(part.size() <= 75, part.constData());
        // Every piece is whole UTF-8 on its own: no character is cut.
        QCOMPARE(QString::fromUtf8(part).toUtf8(), part);
        if (i > 0) {
            QVERIFY(part.startsWith(' '));
            // Just one blank belongs to the fold; a second would be the text's own and has to
            // survive.
            part.remove(0, 1);
        }
        unfolded += part;
    }
    QCOMPARE(QString::fromUtf8(unfolded), line);
}

void TestReminderFormats::uidsStayAndDiffer() {
    // The same action of the same register from two machines (the folder reached otherwise).
    QCOMPARE(IcsCalendar::uid(42, "/srv/plant/ostrel.mdb"),
             IcsCalendar::uid(42, "/mnt/plant/ostrel.mdb"));
    QVERIFY(IcsCalendar::uid(42, "/srv/plant/ostrel.mdb") !=
            IcsCalendar::uid(43, "/srv/plant/ostrel.mdb"));
    QVERIFY(IcsCalendar::uid(42, "/srv/plant/east.mdb") !=
            IcsCalendar::uid(42, "/srv/plant/west.mdb"));
    // Host and query differ here, yet the same database name and action number give the same uid.
    QCOMPARE(IcsCalendar::uid(7, "postgresql://a/plant?host=/tmp"),
             IcsCalendar::uid(7, "postgresql://b/plant"));
    QVERIFY(IcsCalendar::uid(7, "x").endsWith("@ostrel"));
}

void TestReminderFormats::mail() {
    const QByteArray plain =
        MailMessage::compose("a@example.org", "Ostrel reminders", "line one\nline two");
    QVERIFY(plain.startsWith("To: a@example.org\r\nSubject: Ostrel reminders\r\n"));
    QVERIFY(plain.contains("\r\nContent-Type: text/plain; charset=UTF-8\r\n"));
    // An empty line parts headers from body, and the last line gains a CR LF the input lacked.
    QVERIFY(plain.endsWith("\r\n\r\nline one\r\nline two\r\n"));
    const QString subject = QString::fromUtf8("Erinnerung für März");
    const QByteArray encoded = MailMessage::compose("a@example.org", subject, QString());
    // The 21 UTF-8 bytes become 28 Base64 characters, 40 with the wrapping, so one encoded word
    // holds them.
    QVERIFY(encoded.contains("Subject: =?UTF-8?B?" + subject.toUtf8().toBase64() + "?=\r\n"));
}

void TestReminderFormats::addresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("taken");
    QTest::newRow("plain") << "jc@example.org" << true;
    QTest::newRow("plus and dots") << "j.c+lab@mail.example.org" << true;
    QTest::newRow("no at") << "jc.example.org" << false;
    // On a command line, a leading hyphen would read as options instead of a recipient.
    QTest::newRow("an option") << "-oi@example.org" << false;
    QTest::newRow("two addresses") << "a@x.org,b@y.org" << false;
    QTest::newRow("a blank") << "a b@x.org" << false;
    // Written into the To header, this would start a Bcc header of its own.
    QTest::newRow("a line break") << "a@x.org\nBcc: c@z.org" << false;
    QTest::newRow("nothing after at") << "a@" << false;
}

void TestReminderFormats::addresses() {
    QFETCH(QString, address);
    QFETCH(bool, taken);
    QCOMPARE(MailMessage::isAddress(address), taken);
}

QTEST_GUILESS_MAIN(TestReminderFormats)
#include "tst_reminderformats.moc"
