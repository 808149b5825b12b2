// The audit trail read for a window of days, as its report and export read it: the entries of
// the days asked for, of one table or all, by one user or all, in the order they were made, a
// page at a time as the list scrolls; each with its changes and the reason kept for it.

#include <QtTest>

#include "store/audit/AuditReasons.h"
#include "store/audit/AuditWindow.h"
#include "store/base/ProgramIdentity.h"
#include "store/schema/Schema.h"
#include "store/writing/RowWriter.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::AuditWindow;

namespace {

QDate utcToday() {
    return QDateTime::currentDateTimeUtc().date();
}

// Each entry of a window as "table op changes [reason]".
QStringList listed(store::Connection& db, const AuditWindow::Filter& filter) {
    QStringList lines;
    AuditWindow::walk(db, filter, [&](const AuditWindow::Entry& e) {
        lines << QStringLiteral("%1 %2 %3%4")
                     .arg(e.table, e.op, e.changes,
                          e.reason.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(e.reason));
    });
    return lines;
}

// The register's writer: the user this program runs as (the database role on a server).
QString programUser(test::TestFolder& folder) {
    return folder.db().onServer() ? folder.scalar("select current_user").toString()
                                  : store::ProgramIdentity::who();
}

const QString GroupAdded = "grouptable insert group: Gauges";
const QString GroupRenamed = "grouptable update group: Gauges -> Scales";
const QString ItemAdded = "itemtable insert item: P-1; description: Pump";
const QString DueDateMoved =
    "ostreltable update nextdate: 2024-02-01 -> 2024-03-01 [Supplier's visit moved]";
const QString ActionAdded =
    "ostreltable insert item: P-1; actionreqd: Calibrate; nextdate: 2024-02-01";

}  // namespace

class TestAuditWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { folder_.reset(); }
    void windowTableAndUser_data();
    void windowTableAndUser();
    void pagesFollowOneAnother();
    void daysEndAtMidnightUtc();
    void changesAsPeopleReadThem_data();
    void changesAsPeopleReadThem();

private:
    std::unique_ptr<test::TestFolder> folder_;
};

// Five changes by this program: a group added and renamed, an item and its action added, and the
// action's due date moved with a reason.
void TestAuditWindow::init() {
    folder_ = std::make_unique<test::TestFolder>();
    store::Connection& db = folder_->db();
    using store::RowWriter;
    using store::Schema;
    const qint64 group = RowWriter::insert(db, *Schema::table("grouptable"), {{"group", "Gauges"}});
    RowWriter::update(db, *Schema::table("grouptable"), group, {{"group", "Scales"}});
    RowWriter::insert(db, *Schema::table("itemtable"), {{"item", "P-1"}, {"description", "Pump"}});
    const qint64 action = RowWriter::insert(
        db, *Schema::table("ostreltable"),
        {{"item", "P-1"}, {"actionreqd", "Calibrate"}, {"nextdate", "2024-02-01"}});
    db.transaction([&] {
        RowWriter::update(db, *Schema::table("ostreltable"), action, {{"nextdate", "2024-03-01"}});
        store::AuditReasons::keep(db, "ostreltable", action, "Supplier's visit moved");
    });
}

void TestAuditWindow::windowTableAndUser_data() {
    QTest::addColumn<int>("fromDays");  // from today (UTC)
    QTest::addColumn<int>("toDays");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("byTheProgramsUser");  // else by "nobody"; empty table: all
    QTest::addColumn<bool>("anyUser");
    QTest::addColumn<QStringList>("expected");
    const QString reason = "auditreasons insert entry: ";  // the reason's own row, its key after
    QTest::newRow("today, everything")
        << -1 << 1 << QString() << false << true
        << QStringList{GroupAdded, GroupRenamed, ItemAdded, ActionAdded, DueDateMoved, reason};
    QTest::newRow("one table") << 0 << 0 << "grouptable" << false << true
                               << QStringList{GroupAdded, GroupRenamed};
    QTest::newRow("a table named in other letters")
        << 0 << 0 << "OstrelTable" << false << true << QStringList{ActionAdded, DueDateMoved};
    QTest::newRow("the program's user, one table")
        << 0 << 0 << "itemtable" << true << false << QStringList{ItemAdded};
    QTest::newRow("a user who changed nothing")
        << -1 << 1 << QString() << false << false << QStringList{};
    QTest::newRow("days before today") << -10 << -1 << QString() << false << true << QStringList{};
    QTest::newRow("days after today") << 1 << 5 << QString() << false << true << QStringList{};
    QTest::newRow("a window that ends before it starts")
        << 0 << -1 << QString() << false << true << QStringList{};
}

void TestAuditWindow::windowTableAndUser() {
    QFETCH(int, fromDays);
    QFETCH(int, toDays);
    QFETCH(QString, table);
    QFETCH(bool, byTheProgramsUser);
    QFETCH(bool, anyUser);
    QFETCH(QStringList, expected);
    const QDate today = utcToday();
    const QString who = anyUser ? QString() : byTheProgramsUser ? programUser(*folder_) : "nobody";
    QStringList lines =
        listed(folder_->db(), {today.addDays(fromDays), today.addDays(toDays), table, who});
    // The reason's own row names the entry it explains by its number.
    for (QString& l : lines)
        if (l.startsWith("auditreasons insert entry: ")) l = l.section(';', 0, 0).left(27);
    QCOMPARE(lines, expected);
}

// Read a page at a time, each page starting after the last entry of the one before it, the
// window is listed whole, in the same order, each entry once.
void TestAuditWindow::pagesFollowOneAnother() {
    store::Connection& db = folder_->db();
    const AuditWindow::Filter all{utcToday().addDays(-1), utcToday().addDays(1), {}, {}};
    std::vector<qint64> whole;
    AuditWindow::walk(db, all, [&](const AuditWindow::Entry& e) { whole.push_back(e.id); });
    QCOMPARE(whole.size(), size_t(6));
    for (const qint64 page : {1, 2, 4, 6, 7}) {
        std::vector<qint64> paged;
        std::optional<AuditWindow::Entry> last;
        qint64 read = 0;
        do {
            read = AuditWindow::walk(
                db, all,
                [&](const AuditWindow::Entry& e) {
                    paged.push_back(e.id);
                    last = e;
                },
                last ? &*last : nullptr, page);
        } while (read == page);
        QCOMPARE(paged, whole);
    }
}

// A day runs from midnight to midnight UTC, both days of the window included: entries another
// program wrote with times of its own, on either side of the window's ends.
void TestAuditWindow::daysEndAtMidnightUtc() {
    OSTREL_FILE_ONLY();  // a server's trail takes every entry's time from its own clock
    folder_->closeDb();
    QString script;
    for (const char* at : {"2024-01-04T23:59:59.999Z", "2024-01-05T00:00:00.000Z",
                           "2024-01-06T23:59:59.999Z", "2024-01-07T00:00:00.000Z"})
        script += QStringLiteral(
                      "INSERT INTO audittrail (at, tablename, rowkey, op, before, after, who, "
                      "through) VALUES ('%1', 'grouptable', 9, 'delete', '{\"group\":\"%1\"}', "
                      "'', '', 'another program');")
                      .arg(QLatin1String(at));
    QCOMPARE(test::sqliteTool(folder_->databasePath(), script).exitCode, 0);
    QCOMPARE(listed(folder_->db(), {QDate(2024, 1, 5), QDate(2024, 1, 6), "grouptable", {}}),
             (QStringList{"grouptable delete group: 2024-01-05T00:00:00.000Z",
                          "grouptable delete group: 2024-01-06T23:59:59.999Z"}));
    // Another program's entries name no user: a user's filter leaves them out.
    QCOMPARE(listed(folder_->db(),
                    {QDate(2024, 1, 5), QDate(2024, 1, 6), {}, store::ProgramIdentity::who()}),
             QStringList{});
}

// An entry's JSON as either engine writes it (a file's triggers without blanks, a server's jsonb
// with them), read into the Changes column: the table's order of fields, texts unescaped,
// numbers as the Changes window shows them, an added row's empty fields left out.
void TestAuditWindow::changesAsPeopleReadThem_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("changes");
    QTest::newRow("a number, as a file writes it") << "periodtable"
                                                   << "update"
                                                   << R"({"days":30.0})"
                                                   << R"({"period":"Monthly","days":31.0})"
                                                   << "days: 30 -> 31";
    QTest::newRow("a number, as a server writes it") << "periodtable"
                                                     << "update"
                                                     << R"({"days": 30})"
                                                     << R"({"days": 31, "period": "Monthly"})"
                                                     << "days: 30 -> 31";
    QTest::newRow("escaped texts") << "ostreltable"
                                   << "update"
                                   << R"({"notes":"say \"hi\"\nthen go","results":"a\\b"})"
                                   << R"({"results":"caf\u00e9 \ud83d\ude00","notes":"x\ty"})"
                                   << "results: a\\b -> café 😀; notes: say \"hi\"\nthen go -> x\ty";
    QTest::newRow("a row added, in the table's order, empty fields left out")
        << "itemtable"
        << "insert"
        << ""
        << R"({"description":"Pump","serialno":"","item":"P-1","location":null})"
        << "item: P-1; description: Pump";
    QTest::newRow("a row deleted") << "grouptable"
                                   << "delete"
                                   << R"({"group":"Gauges"})"
                                   << ""
                                   << "group: Gauges";
    QTest::newRow("a table the layout lacks, in the entry's order") << "oldtable"
                                                                    << "update"
                                                                    << R"({"b":"1","a":"2"})"
                                                                    << R"({"a":"3","b":"4"})"
                                                                    << "b: 1 -> 4; a: 2 -> 3";
}

void TestAuditWindow::changesAsPeopleReadThem() {
    QFETCH(QString, table);
    QFETCH(QString, op);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, changes);
    QCOMPARE(AuditWindow::changesOf(table, op, before, after), changes);
}

QTEST_MAIN(TestAuditWindow)
#include "tst_auditwindow.moc"
