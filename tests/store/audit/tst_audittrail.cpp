/*
 * Changes registers through this program's own connection, through an outside SQL tool or by a
 * crash in the middle of a transaction, then checks that the audit trail and the audited tables
 * still tell the same story. A test builds its own TestFolder, makes its changes, reads one row's
 * entries with entriesOf where it needs them, and usually ends in verified, which opens the
 * register anew and runs AuditVerify over it. Most tests run on either engine: otherProgram picks
 * the tool, and the onServer checks pick the script and the names to expect. Tests that write from
 * outside mostly close the folder's own connection first.
 */
#include <QtTest>

#include <libpq-fe.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "store/audit/AuditSettings.h"
#include "store/audit/AuditVerify.h"
#include "store/base/EngineError.h"
#include "store/base/ProgramIdentity.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"
#include "store/schema/SqlDialect.h"
#include "tests/support/registers/DamagedFile.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::AuditVerify;

namespace {

// A script run on the register by another program, as anyone may: the standard sqlite3 tool on
// a file (dot commands allowed), psql's libpq under its own name on a server. True when every
// statement of it was accepted.
bool otherProgram(const QString& path, const QString& script) {
    if (!test::TestServer::inUse()) {
        QProcess tool;
        // With -bail the tool stops at the first statement that fails, so a refused statement
        // keeps the rest of the script from running and shows in the exit code.
        tool.start(QStringLiteral("sqlite3"),
                   {QStringLiteral("-batch"), QStringLiteral("-bail"), path});
        tool.write(script.toUtf8() + "\n");
        // Closing the channel is the tool's end of input. Without it sqlite3 would wait for more
        // statements and the wait below would run its full 30 seconds.
        tool.closeWriteChannel();
        tool.waitForFinished(30000);
        return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }
    // The name is added with an ampersand, so on a server the path has to be a connection URI that
    // already has a query part. The trail later shows this name as "another program (psql)".
    PGconn* psql =
        PQconnectdb((path + QStringLiteral("&application_name=psql")).toUtf8().constData());
    // PQexec takes several statements in one string and runs them as one transaction unless the
    // script opens its own. It returns the last result, or the error it stopped at, so the one
    // status checked below speaks for the whole script.
    PGresult* result = PQexec(psql, script.toUtf8().constData());
    const bool ok =
        PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    PQclear(result);
    PQfinish(psql);
    return ok;
}

// The schema's own statement that makes a trigger, to put one back as it was.
QString triggerStatement(const store::SqlDialect& dialect, const QString& name) {
    // The closing quote is part of the match, so asking for itemtable_audit does not return
    // itemtable_auditupdate. When no statement matches, the result is a null string, which
    // tamperingIsFound checks before it uses it.
    for (const QString& s : store::Schema::tableStatements(dialect))
        if (s.startsWith(QStringLiteral("CREATE TRIGGER \"%1\"").arg(name))) return s;
    return QString();
}

// One trail entry as the tests compare it. The states are kept as parsed objects, so neither the
// order of the keys nor the blanks in the stored JSON matter to a comparison.
struct Entry {
    QString op, who, through, hash;
    QJsonObject before, after;
};

// Empty text parses to no document and so gives an empty object. That is why the missing before of
// an insert and the missing after of a delete can be compared with QJsonObject().
QJsonObject objectOf(const QString& json) {
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The trail's entries of a row, oldest first.
std::vector<Entry> entriesOf(store::Connection& db, const QString& table, qint64 row) {
    // Ordering by id lets callers take index 0 as the row's first entry and back() as its latest.
    // The value positions below follow this select list and count from 0, while the bind positions
    // count from 1.
    auto read = db.prepare(
        "select op, who, through, hash, before, after from audittrail where tablename = ? and "
        "rowkey = ? order by id");
    read->bind(1, table);
    read->bind(2, row);
    std::vector<Entry> entries;
    while (read->step())
        entries.push_back({read->value(0).toString(), read->value(1).toString(),
                           read->value(2).toString(), read->value(3).toString(),
                           objectOf(read->value(4).toString()),
                           objectOf(read->value(5).toString())});
    return entries;
}

// The number of entries a trail should hold when each row was inserted once and not touched since.
// An update adds an entry without adding a row, so a test that makes one has to allow for it.
qint64 rowsOfEveryTable(test::TestFolder& folder) {
    qint64 rows = 0;
    for (const store::TableDef& t : store::Schema::tables())
        if (store::AuditTables::isAudited(t.name)) rows += folder.count(t.name);
    return rows;
}

// Goes through RegisterOpener instead of taking a connection from the caller, so the register is
// checked as it stands after a regular opening, sealing included.
AuditVerify::Findings verified(const QString& path) {
    store::Connection db = store::RegisterOpener::open(path);
    return AuditVerify::run(db);
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. The slot ending in _data fills
// the table for the slot of the same name, which then runs once for each row of it.
class AuditTrailTest : public QObject {
    Q_OBJECT

private slots:
    void untouchedRegisterIsAsItsTrailSays();
    void changesOfThisProgramLeaveTheirEntries();
    void changesOfAnotherProgramLeaveTheirEntries();
    void aSessionNamedAfterItsFormIsThisProgram();
    void everyKindOfValueIsReplayedAsWritten();
    void entriesCannotBeChangedOrRemoved();
    void tamperingIsFound_data();
    void tamperingIsFound();
    void findingsOfTheChainAndTheRowsAreBothTold();
    void correctionsKeepDoneActions();
    void crashMidWriteLeavesTrailAndTablesAgreeing();
};

void AuditTrailTest::untouchedRegisterIsAsItsTrailSays() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const auto found = verified(folder.databasePath());
    QVERIFY2(found.sound(), qPrintable(found.problems.join('\n')));
    // The demo rows count one entry each, so the trail is as long as the audited tables together.
    // The tests below build on this balance.
    QCOMPARE(found.entries, rowsOfEveryTable(folder));
    QCOMPARE(found.unsealed, qint64(0));
    QCOMPARE(found.lastHash.size(), 64);
}

void AuditTrailTest::changesOfThisProgramLeaveTheirEntries() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    folder.exec("insert into grouptable (\"group\") values ('Torque')");
    // The id is read while the row still exists: the trail is searched by it after the delete,
    // when the table can no longer give it.
    const qint64 group =
        folder.scalar("select id from grouptable where \"group\" = 'Torque'").toLongLong();
    folder.exec("update grouptable set \"group\" = 'Torque tools' where id = ?", {group});
    folder.exec("update grouptable set \"group\" = 'TORQUE TOOLS' where id = ?", {group});
    folder.exec("delete from grouptable where id = ?", {group});
    const qint64 item = folder.scalar("select min(id) from itemtable").toLongLong();
    // The old text has to be fetched before the update, as it is what the entry's before is
    // compared with further down.
    const QString description =
        folder.scalar("select description from itemtable where id = ?", {item}).toString();
    folder.exec("update itemtable set description = 'Recalibrated' where id = ?", {item});

    const auto entries = entriesOf(folder.db(), "grouptable", group);
    QCOMPARE(entries.size(), std::size_t(4));
    QCOMPARE(entries[0].op, QString("insert"));
    QCOMPARE(entries[0].before, QJsonObject());
    QCOMPARE(entries[0].after, QJsonObject({{"group", "Torque"}}));
    QCOMPARE(entries[1].op, QString("update"));
    QCOMPARE(entries[1].before, QJsonObject({{"group", "Torque"}}));
    QCOMPARE(entries[1].after, QJsonObject({{"group", "Torque tools"}}));
    // A change of case alone is a change.
    QCOMPARE(entries[2].before, QJsonObject({{"group", "Torque tools"}}));
    QCOMPARE(entries[3].op, QString("delete"));
    QCOMPARE(entries[3].before, QJsonObject({{"group", "TORQUE TOOLS"}}));
    QCOMPARE(entries[3].after, QJsonObject());
    // On a server the trail names the database role, on a file the user that ProgramIdentity
    // gives.
    const QString who =
        folder.db().onServer() ? QStringLiteral("postgres") : store::ProgramIdentity::who();
    for (const Entry& e : entries) {
        QCOMPARE(e.who, who);
        QCOMPARE(e.through, store::ProgramIdentity::through());
        QCOMPARE(e.hash.size(), 64);  // sealed with the write
    }
    // An update names only the fields it changed, with their old values; after, the whole row.
    const auto itemEntries = entriesOf(folder.db(), "itemtable", item);
    // The item came with the demo data and has earlier entries, so the update made here is the
    // last one and not the first.
    QCOMPARE(itemEntries.back().op, QString("update"));
    QCOMPARE(itemEntries.back().before, QJsonObject({{"description", description}}));
    QCOMPARE(itemEntries.back().after.value("description").toString(), QString("Recalibrated"));
    QCOMPARE(itemEntries.back().after.size(),
             int(store::Schema::table("itemtable")->fields.size()));
    const auto found = verified(folder.databasePath());
    QVERIFY2(found.sound(), qPrintable(found.problems.join('\n')));
}

void AuditTrailTest::changesOfAnotherProgramLeaveTheirEntries() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    // Lets go of the register before the other program writes to it. The folder calls after this
    // work on the register again.
    folder.closeDb();
    QVERIFY(otherProgram(folder.databasePath(),
                         "insert into grouptable (\"group\") values ('Vacuum rigs');"
                         "update statustable set status = 'Retired' where id = 1;"));
    const qint64 group =
        folder.scalar("select id from grouptable where \"group\" = 'Vacuum rigs'").toLongLong();
    const auto added = entriesOf(folder.db(), "grouptable", group);
    QCOMPARE(added.size(), std::size_t(1));
    QCOMPARE(added[0].after, QJsonObject({{"group", "Vacuum rigs"}}));
    // A server knows the role and the application name of the session that wrote. A file has
    // neither to offer, so who stays empty and through says no more than that it was another
    // program.
    if (folder.db().onServer()) {
        QCOMPARE(added[0].who, QString("postgres"));
        QCOMPARE(added[0].through, QString("another program (psql)"));
    } else {
        QCOMPARE(added[0].who, QString());
        QCOMPARE(added[0].through, QString("another program"));
    }
    QCOMPARE(entriesOf(folder.db(), "statustable", 1).back().after.value("status").toString(),
             QString("Retired"));
    // The program seals what the other program left when it next opens the register.
    const auto found = verified(folder.databasePath());
    QVERIFY2(found.sound(), qPrintable(found.problems.join('\n')));
    QCOMPARE(found.unsealed, qint64(0));
    // Read again from the register, because added is a copy taken before the sealing was checked.
    QCOMPARE(entriesOf(folder.db(), "grouptable", group)[0].hash.size(), 64);
}

// A server session that names the form in use beside the program is still this program's: the
// trail keeps its whole name, form and all, while a name of another program is told as one.
void AuditTrailTest::aSessionNamedAfterItsFormIsThisProgram() {
    OSTREL_SERVER_ONLY();
    test::TestFolder folder;
    store::Connection::nameSessions("groupform");
    folder.exec("insert into grouptable (\"group\") values ('Torque')");
    // The name is set on the Connection class and not on this folder, so it is cleared at once to
    // keep it from reaching sessions opened later.
    store::Connection::nameSessions(QString());
    const qint64 group =
        folder.scalar("select id from grouptable where \"group\" = 'Torque'").toLongLong();
    folder.closeDb();
    QVERIFY(
        otherProgram(folder.databasePath(), "update grouptable set \"group\" = 'Torque tools';"));
    const auto entries = entriesOf(folder.db(), "grouptable", group);
    QCOMPARE(entries.size(), std::size_t(2));
    // The first entry keeps the program's usual through with the form after a colon, so it ends in
    // ": groupform". The second was written under psql's name.
    QCOMPARE(entries[0].through, store::ProgramIdentity::through() + ": groupform");
    QCOMPARE(entries[1].through, QString("another program (psql)"));
}

// Verify compares each row as stored with the state the trail holds of it, the file's triggers'
// text of every kind of value: null, whole and real numbers, bytes, and texts with the characters
// that are escaped.
void AuditTrailTest::everyKindOfValueIsReplayedAsWritten() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QVariant history = folder.scalar("select min(id) from historytable");
    const QVariant item = folder.scalar("select min(id) from itemtable");
    // Mixes the forms in which a number's text may differ from its value: 1e20 is beyond a 64-bit
    // integer, 3.0 is whole but real, and 1e-7 is commonly written with an exponent. The two bound
    // texts bring a tab, quotes, a backslash, a line feed and a carriage return.
    folder.exec(
        "insert into readings (historyid, seq, point, nominal, unit, tolkind, tolvalue, span, "
        "lower, upper, uncertainty, coverage, asfound, asleft, reason, foundresult, leftresult) "
        "values (?, 1, ?, 0.1, 'V', 'abs', 1e20, null, -2.5, 3.0, 1e-7, 2, 123456789.123, null, "
        "?, '', '')",
        {history, QStringLiteral("Tab\there \"quoted\" back\\slash"), QStringLiteral("a\nb\rc")});
    const QVariant reading = folder.scalar("select max(id) from readings");
    // The sum 0.1 + 0.2 is 0.30000000000000004 as a double, so a trail that kept only 15 digits
    // would hold 0.3 and no longer match the row. Negative zero equals zero but may be written
    // with its sign.
    folder.exec("update readings set asleft = ?, nominal = ? where id = ?",
                {0.1 + 0.2, -0.0, reading});
    folder.exec(
        "insert into attachments (itemid, name, size, type, sha256, addedat, addedby) values (?, "
        "'a.bin', 5, 'application/octet-stream', '', '2027-01-03T05:30:00', 'tester')",
        {item});
    const QVariant attachment = folder.scalar("select max(id) from attachments");
    // The length is given because the first byte is zero: without it QByteArray would stop there
    // and be empty. The five bytes also hold 0xff, which is not valid in UTF-8, and a quote and a
    // backslash.
    folder.exec("insert into attachmentchunks (attachmentid, seq, bytes) values (?, 0, ?)",
                {attachment, QByteArray("\0\x01\xff\"\\", 5)});
    QVERIFY(!entriesOf(folder.db(), "readings", reading.toLongLong()).empty());
    const auto found = verified(folder.databasePath());
    QVERIFY2(found.sound(), qPrintable(found.problems.join('\n')));
    // The three inserts add one row and one entry each and keep the balance. The update adds an
    // entry but no row, hence one more.
    QCOMPARE(found.entries, rowsOfEveryTable(folder) + 1);  // the reading's update
}

void AuditTrailTest::entriesCannotBeChangedOrRemoved() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    // Each statement is tried through this program's connection and then through another program,
    // so the refusal has to come from the register and not from this program's code. The insert
    // brings a hash of its own.
    for (const char* sql : {"update audittrail set who = 'someone' where id = 2",
                            "delete from audittrail where id = 2",
                            "insert into audittrail (tablename, rowkey, op, hash) values "
                            "('grouptable', 99, 'insert', 'ab')"}) {
        QVERIFY_THROWS_EXCEPTION(store::EngineError, folder.exec(sql));
        QVERIFY2(!otherProgram(folder.databasePath(), QString(sql) + ';'), sql);
    }
    const auto found = verified(folder.databasePath());
    QVERIFY2(found.sound(), qPrintable(found.problems.join('\n')));
    // A refused statement leaves no entry behind either, so the count is still that of the
    // untouched demo register.
    QCOMPARE(found.entries, rowsOfEveryTable(folder));
}

// Each case as another program makes it on a file (the sqlite3 tool) and on a server (psql);
// %1 stands for the trigger statement put back.
void AuditTrailTest::tamperingIsFound_data() {
    QTest::addColumn<QString>("onFile");
    QTest::addColumn<QString>("onServer");
    QTest::addColumn<QString>("trigger");  // dropped and put back
    QTest::addColumn<QString>("finding");
    // This shell command stops triggers for the tool's own connection only and leaves them in the
    // file. It has to stand on a line of its own, hence the line break.
    const QString fileOff = ".dbconfig enable_trigger off\n";
    // On a server the switch belongs to the table and outlasts the session, so trailOn has to turn
    // the triggers on again after the edit.
    const QString trailOff = "ALTER TABLE audittrail DISABLE TRIGGER USER; ";
    const QString trailOn = "; ALTER TABLE audittrail ENABLE TRIGGER USER;";
    const QString edit = "UPDATE audittrail SET who = 'someone' WHERE id = 3";
    QTest::newRow("edited entry") << fileOff + edit + ';' << trailOff + edit + trailOn << QString()
                                  << "Entry 3 of the audit trail";
    const QString remove = "DELETE FROM audittrail WHERE id = 3";
    QTest::newRow("deleted entry") << fileOff + remove + ';' << trailOff + remove + trailOn
                                   << QString() << "Entry 3 of the audit trail was removed.";
    // With the last entry gone there is no later one to show a gap in the numbers, so this case
    // expects a different finding from the one above.
    const QString removeLast = "DELETE FROM audittrail WHERE id = (SELECT max(id) FROM audittrail)";
    QTest::newRow("deleted last entry")
        << fileOff + removeLast + ';' << trailOff + removeLast + trailOn << QString()
        << "without a trace";
    // The swap goes by way of negative ids so that two entries never hold the same id: 3 and 4
    // become -3 and -4, then -3 becomes 4 and -4 becomes 3.
    const QString swap =
        "UPDATE audittrail SET id = -id WHERE id IN (3, 4); UPDATE audittrail SET id = 4 "
        "WHERE id = -3; UPDATE audittrail SET id = 3 WHERE id = -4";
    QTest::newRow("reordered entries") << fileOff + swap + ';' << trailOff + swap + trailOn
                                       << QString() << "Entry 3 of the audit trail";
    const QString change = "UPDATE itemtable SET description = 'Unrecorded' WHERE id = 1";
    // A file has a separate trigger for updates, itemtable_auditupdate, while a server has the
    // single itemtable_audit. The trigger column holds the shared beginning, and tamperingIsFound
    // adds the rest for a file.
    QTest::newRow("triggers dropped, a row changed, triggers put back")
        << "DROP TRIGGER itemtable_auditupdate; " + change + "; %1;"
        << "DROP TRIGGER itemtable_audit ON itemtable; " + change + "; %1;"
        << "itemtable_audit"
        << "Row 1 of the table itemtable is not as the audit trail says";
    // With session_replication_role set to replica, ordinary triggers do not fire for that
    // session, so the row changes without an entry and the triggers themselves stay as they were.
    QTest::newRow("a row changed with the rules off")
        << fileOff + change + ';' << "SET session_replication_role = replica; " + change + ';'
        << QString() << "Row 1 of the table itemtable is not as the audit trail says";
    const QString add = "INSERT INTO statustable (status) VALUES ('Unrecorded')";
    QTest::newRow("a row added with the rules off")
        << fileOff + add + ';' << "SET session_replication_role = replica; " + add + ';'
        << QString() << "is not explained by the audit trail";
}

void AuditTrailTest::tamperingIsFound() {
    QFETCH(QString, onFile);
    QFETCH(QString, onServer);
    QFETCH(QString, trigger);
    QFETCH(QString, finding);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    // The engine is asked for before the connection is closed, since asking goes through
    // folder.db().
    const bool server = folder.db().onServer();
    folder.closeDb();
    QString script = server ? onServer : onFile;
    // Only the scripts that drop a trigger contain the %1 marker, so the others are left as they
    // are. On a file the name looked up becomes itemtable_audit plus "update".
    if (!trigger.isEmpty()) {
        const store::SqlDialect dialect(server ? store::SqlDialect::Engine::Postgres
                                               : store::SqlDialect::Engine::Sqlite);
        const QString statement = triggerStatement(dialect, server ? trigger : trigger + "update");
        QVERIFY(!statement.isEmpty());
        script = script.arg(statement);
    }
    // The tampering itself must succeed. Were the script refused, the register would be unchanged
    // and the checks below would say nothing about detection.
    QVERIFY2(otherProgram(folder.databasePath(), script), qPrintable(script));
    const auto found = verified(folder.databasePath());
    QVERIFY(!found.sound());
    QVERIFY2(found.problems.join('\n').contains(finding), qPrintable(found.problems.join('\n')));
}

// An altered entry and a row changed behind the rules at once: the chain's walk and the rows'
// replay (on a file, at the same time on two handles) each tell theirs, the chain's first.
void AuditTrailTest::findingsOfTheChainAndTheRowsAreBothTold() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const bool server = folder.db().onServer();
    folder.closeDb();
    const QString edit = "UPDATE audittrail SET who = 'someone' WHERE id = 3;";
    const QString change = "UPDATE itemtable SET description = 'Unrecorded' WHERE id = 1;";
    // A file needs one switch for both changes. A server needs two: the trail's triggers are off
    // only around the edit, and the session's role then keeps the item's triggers from recording
    // the second change.
    const QString script = server ? "ALTER TABLE audittrail DISABLE TRIGGER USER; " + edit +
                                        " ALTER TABLE audittrail ENABLE TRIGGER USER; SET "
                                        "session_replication_role = replica; " +
                                        change
                                  : ".dbconfig enable_trigger off\n" + edit + change;
    QVERIFY2(otherProgram(folder.databasePath(), script), qPrintable(script));
    const auto found = verified(folder.databasePath());
    QCOMPARE(found.problemCount, qint64(found.problems.size()));
    // Has to come before the checks on front() and back(), which need a list that is not empty.
    // Two findings are the least expected, one from the chain and one from the rows.
    QVERIFY2(found.problems.size() >= 2, qPrintable(found.problems.join('\n')));
    QVERIFY2(found.problems.front().startsWith("Entry 3 of the audit trail"),
             qPrintable(found.problems.join('\n')));
    QVERIFY2(found.problems.back().startsWith(
                 "Row 1 of the table itemtable is not as the audit trail says"),
             qPrintable(found.problems.join('\n')));
}

void AuditTrailTest::correctionsKeepDoneActions() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const qint64 done = folder.scalar("select min(id) from historytable").toLongLong();
    QVERIFY(!store::AuditSettings::correctionsAsked(folder.db()));
    // While corrections are not asked for, a done action may still be edited in place. This text
    // is also what the row must hold after the refused changes below.
    folder.exec("update historytable set results = 'Edited in place' where id = ?", {done});
    store::AuditSettings::askCorrections(folder.db(), true);
    QVERIFY(store::AuditSettings::correctionsAsked(folder.db()));
    // The setting's change is itself in the trail.
    const qint64 setting =
        folder.scalar("select id from auditsettings where name = 'corrections'").toLongLong();
    QCOMPARE(
        entriesOf(folder.db(), "auditsettings", setting).back().after.value("value").toString(),
        QString("on"));
    // Now the register itself refuses a change or delete of a done action, from any writer.
    for (const char* sql : {"update historytable set results = 'Again' where id = ?",
                            "delete from historytable where id = ?"}) {
        // Caught by hand because the message matters too: it has to contain "Correct". If nothing
        // is thrown, QFAIL ends the test there.
        try {
            folder.exec(sql, {done});
            QFAIL("the register let a done action be changed in place");
        } catch (const store::EngineError& e) {
            QVERIFY2(e.text().contains("Correct"), qPrintable(e.text()));
        }
        // A script for another program has no bound values, so the id is written in place of the
        // question mark.
        QVERIFY(!otherProgram(folder.databasePath(),
                              QString(sql).replace("?", QString::number(done)) + ';'));
    }
    QCOMPARE(folder.scalar("select results from historytable where id = ?", {done}).toString(),
             QString("Edited in place"));
    // Turning the setting off lifts the refusal, and the same delete now goes through. It leaves
    // an entry of its own, so the register must still verify.
    store::AuditSettings::askCorrections(folder.db(), false);
    folder.exec("delete from historytable where id = ?", {done});
    QCOMPARE(folder.count("historytable"),
             int(folder.scalar("select count(*) from historytable").toInt()));
    const auto found = verified(folder.databasePath());
    QVERIFY2(found.sound(), qPrintable(found.problems.join('\n')));
}

void AuditTrailTest::crashMidWriteLeavesTrailAndTablesAgreeing() {
    OSTREL_FILE_ONLY();
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QString path = folder.databasePath();
    folder.closeDb();
    // The helper's answer is checked so that the test does not pass on a register where the crash
    // never took place.
    QVERIFY(test::crashMidTransaction(path));
    const auto found = verified(path);
    QVERIFY2(found.sound(), qPrintable(found.problems.join('\n')));
    // Equal counts mean the broken-off transaction left neither a row without its entry nor an
    // entry without its row.
    QCOMPARE(found.entries, rowsOfEveryTable(folder));
}

// Runs the tests under a QCoreApplication, as nothing here needs a display. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(AuditTrailTest)
#include "tst_audittrail.moc"
