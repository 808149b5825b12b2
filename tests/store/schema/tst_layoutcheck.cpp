/*
 * Checks how the system treats a register file whose layout was altered or is an earlier one, and
 * whether row numbers outlast a repair. A test builds a file in a TestFolder of its own, changes
 * it where needed through a plain SQLite handle, notes its bytes, and then goes through
 * RegisterOpener, RegisterBackup or Repair. A refused file has to keep its bytes and gain no copy
 * beside it. An earlier layout has to come out as the current one, with the former file kept as a
 * copy. The bytes must be read after the alteration and before the first opening, because the
 * later comparisons rest on them.
 */
#include <QtTest>

#include <sqlite3.h>

#include <QFile>

#include "store/audit/AuditVerify.h"
#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"
#include "store/layout/LayoutVersion.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "store/repair/RegisterBackup.h"
#include "store/repair/Repair.h"
#include "store/schema/AuditTables.h"
#include "store/schema/EarlierLayouts.h"
#include "store/schema/Schema.h"
#include "tests/support/registers/EngineErrors.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::Connection;
using store::EngineError;
using store::RegisterOpener;

namespace {

// A file that can't be opened gives an empty array, the same as a file without any bytes.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a script on the file as another program would: a plain handle, none of this system's
// checks.
void alter(const QString& path, const QString& script) {
    sqlite3* db = nullptr;
    // QCOMPARE and QVERIFY2 leave the function by a plain return, which is why this helper returns
    // nothing and reports through the test log.
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
             SQLITE_OK);
    // sqlite3_exec leaves this null on success. On an error it hands over a string that the caller
    // must free, so the text is copied into a QString before sqlite3_free.
    char* message = nullptr;
    const int rc = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &message);
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    // Closed before the result is judged: a failing QVERIFY2 returns at once and would leave the
    // handle open on the file.
    sqlite3_close_v2(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(text));
}

// What opening a handle says: the error number and text, or 0 and nothing.
std::pair<int, QString> openingOf(const QString& path,
                                  Connection::Access access = Connection::Access::ReadWrite) {
    try {
        // The handle lives only to the end of the try block, so the file is closed again by the
        // time the caller looks at its bytes.
        Connection db = RegisterOpener::open(path, access);
    } catch (const EngineError& e) {
        return {e.number(), e.text()};
    }
    return {0, QString()};
}

// A file in the layout of an earlier version with three rows in each of two tables, the middle
// one deleted: the numbers left are 1 and 3; and an action.
void writeEarlier(const QString& path, int version = 0) {
    // A test may write the same path twice, and the CREATE statements would fail on the tables of
    // the first file.
    QFile::remove(path);
    QString script = QStringLiteral("BEGIN;\n");
    // The statements come without a closing semicolon, so each one gets it here.
    for (const QString& s : store::EarlierLayouts::statements(version)) script += s + ";\n";
    script += QStringLiteral(
        "INSERT INTO statustable (status) VALUES ('In Use'), ('Spare'), ('Under Repair');\n"
        "INSERT INTO itemtable (item, description, \"group\") VALUES ('P1', 'Pump', 'Äpfel'), "
        "('P2', 'Gone', 'Birne'), ('V3', 'Valve', 'apfel');\n"
        "DELETE FROM statustable WHERE rowid = 2; DELETE FROM itemtable WHERE rowid = 2;\n"
        "INSERT INTO ostreltable (item, actionreqd, operative) VALUES ('P1', 'Überprüfung', "
        "'Ωmega');\n");
    // The version number is stored in the same transaction as the tables and rows, so a script
    // that stops half way leaves no file that claims this layout.
    script += QStringLiteral("PRAGMA user_version = %1;\nCOMMIT;").arg(version);
    alter(path, script);
}

// Puts a result into one string that QCOMPARE can show: the first column, an equals sign, the
// other columns joined by bars, and commas between rows. Two rows of id and status read as "1=In
// Use,3=Under Repair". The query needs an ORDER BY wherever it can give more than one row.
QString rowsOf(Connection& db, const QString& sql) {
    QStringList rows;
    auto st = db.prepare(sql);
    while (st->step()) {
        QStringList values;
        for (int c = 1; c < st->columnCount(); ++c) values << st->value(c).toString();
        rows << st->value(0).toString() + '=' + values.join('|');
    }
    return rows.join(',');
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase first. A slot whose
// name ends in _data fills the table for the slot of the same name without that ending, which then
// runs once for each row.
class LayoutCheckTest : public QObject {
    Q_OBJECT

private slots:
    // What these tests try is the file's own: its bytes, its folder, its locks, SQLite itself.
    void initTestCase() { OSTREL_FILE_ONLY(); }
    void alteredFileIsRefusedAndReported_data();
    void alteredFileIsRefusedAndReported();
    void earlierLayoutIsBroughtUpToDateBesideACopy_data();
    void earlierLayoutIsBroughtUpToDateBesideACopy();
    void alteredEarlierLayoutIsLeftAsItWas();
    void rebuildKeepsEveryRowNumber();
    void namesTheFileDoesNotHaveAreErrors_data();
    void namesTheFileDoesNotHaveAreErrors();
};

// Each row alters a demo register in one way and gives the single error expected from it. The
// texts are compared whole, so a change of wording in the layout check has to be made here as
// well.
void LayoutCheckTest::alteredFileIsRefusedAndReported_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");  // %1 is the file's path
    const int differs = store::errors::LayoutDiffers;
    // The triggers go first because SQLite refuses to drop a column that a trigger still names.
    // The expected text speaks of the field though four triggers are missing too, so fields have
    // to be checked before triggers.
    QTest::newRow("dropped column")
        << "DROP TRIGGER ostreltable_auditinsert; DROP TRIGGER ostreltable_auditupdate; DROP "
           "TRIGGER ostreltable_auditrekey; DROP TRIGGER ostreltable_auditdelete; ALTER TABLE "
           "ostreltable DROP COLUMN comments"
        << differs << "The table ostreltable of the database file %1 has no field comments.";
    QTest::newRow("dropped table")
        << "DROP TABLE statustable" << differs << "The database file %1 has no table statustable.";
    // CREATE TABLE AS SELECT copies the values but not the primary key, the defaults or the
    // checks. The names of the fields are all still there, so the kind of the id field is what
    // gives the table away.
    QTest::newRow("table rebuilt without rules")
        << "ALTER TABLE itemtable RENAME TO old; CREATE TABLE itemtable AS SELECT * FROM old; "
           "DROP TABLE old"
        << differs
        << "The field id of the table itemtable of the database file %1 is not of the kind this "
           "system expects.";
    // With writable_schema on, the stored CREATE text itself is edited. Field names and types stay
    // as they were, so only the text of the rules shows that 60 characters are now let in instead
    // of 50.
    QTest::newRow("field widened")
        << "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, "
           "'length(\"description\") <= 50', 'length(\"description\") <= 60') WHERE name = "
           "'itemtable'"
        << differs
        << "The table itemtable of the database file %1 does not hold the field sizes and rules "
           "this system expects.";
    QTest::newRow("field added") << "ALTER TABLE grouptable ADD COLUMN colour TEXT" << differs
                                 << "The table grouptable of the database file %1 has a field "
                                    "colour that this system does not know.";
    QTest::newRow("index dropped")
        << "DROP INDEX methods_methodsindex" << differs
        << "The table methods of the database file %1 has no index methods_methodsindex.";
    // The new index has the name of the old one, so looking for the name alone would find nothing
    // wrong.
    QTest::newRow("index made unique")
        << "DROP INDEX grouptable_groupindex; CREATE UNIQUE INDEX grouptable_groupindex ON "
           "grouptable (\"group\" COLLATE NOCASE ASC)"
        << differs
        << "The index grouptable_groupindex of the table grouptable of the database file %1 is "
           "not the one this system expects.";
    // A unique index is a rule for writes: a second item with the same serialno would be refused.
    // SQLite builds it only over values without duplicates, so the demo register must not repeat a
    // serial number.
    QTest::newRow("unique index added")
        << "CREATE UNIQUE INDEX serials ON itemtable (serialno)" << differs
        << "The table itemtable of the database file %1 has a unique index serials that this "
           "system does not know.";
    QTest::newRow("trigger dropped")
        << "DROP TRIGGER itemtable_stalekeys" << differs
        << "The table itemtable of the database file %1 has no trigger itemtable_stalekeys.";
    // Again the name is right and the body is not, so the trigger's text has to be compared.
    QTest::newRow("trigger replaced")
        << "DROP TRIGGER grouptable_stalekeys; CREATE TRIGGER grouptable_stalekeys AFTER UPDATE "
           "ON grouptable BEGIN SELECT 1; END"
        << differs
        << "The trigger grouptable_stalekeys of the table grouptable of the database file %1 is "
           "not the one this system expects.";
    // A register someone sent: its own SQL is refused, named, before any of it can run.
    QTest::newRow("trigger deleting every item on a done action")
        << "CREATE TRIGGER wipe AFTER INSERT ON historytable BEGIN DELETE FROM itemtable; END"
        << differs
        << "The table historytable of the database file %1 has a trigger wipe that this system "
           "does not know.";
    QTest::newRow("trigger dropping the history row unseen")
        << "CREATE TRIGGER quietly BEFORE INSERT ON historytable BEGIN SELECT RAISE(IGNORE); END"
        << differs
        << "The table historytable of the database file %1 has a trigger quietly that this "
           "system does not know.";
    // The keys are emptied before the trigger is made, so the script doesn't fire it. An opening
    // that wrote the missing keys before checking the layout would fire it and empty ostreltable.
    QTest::newRow("trigger fired by the order keys an opening writes")
        << "UPDATE grouptable SET group_key = NULL; CREATE TRIGGER onopening AFTER UPDATE OF "
           "group_key ON grouptable BEGIN DELETE FROM ostreltable; END"
        << differs
        << "The table grouptable of the database file %1 has a trigger onopening that this "
           "system does not know.";
    // Creating a trigger only stores its text. The allocation would happen at the first update of
    // ostreltable, so the refusal has to come before any such write.
    QTest::newRow("trigger allocating 900 MB")
        << "CREATE TRIGGER big AFTER UPDATE ON ostreltable BEGIN SELECT "
           "length(zeroblob(900000000)); END"
        << differs
        << "The table ostreltable of the database file %1 has a trigger big that this system "
           "does not know.";
    // The recursive query has no limit, so a check that let this trigger fire would hang the test
    // rather than fail it.
    QTest::newRow("trigger running a query without end")
        << "CREATE TRIGGER forever AFTER INSERT ON historytable BEGIN WITH RECURSIVE n(i) AS "
           "(SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n; END"
        << differs
        << "The table historytable of the database file %1 has a trigger forever that this "
           "system does not know.";
    // The plain handle in alter() doesn't need to know ostrel_order_key, since SQLite looks up the
    // functions of a trigger only when the trigger is compiled for a write. If fired, it would
    // pass the function a text of 200,000,000 characters, two hex digits for each zero byte.
    QTest::newRow("trigger calling the order-key function")
        << "CREATE TRIGGER keys AFTER UPDATE ON grouptable BEGIN SELECT "
           "ostrel_order_key(hex(zeroblob(100000000))); END"
        << differs
        << "The table grouptable of the database file %1 has a trigger keys that this system "
           "does not know.";
    // The view has the table's name and its leading columns, so a query on statustable would still
    // work. The expected text is the same as for a dropped table.
    QTest::newRow("view in a table's place")
        << "DROP TABLE statustable; CREATE VIEW statustable AS SELECT 1 AS id, 'x' AS status"
        << differs << "The database file %1 has no table statustable.";
    QTest::newRow("view beside the layout")
        << "CREATE VIEW everything AS SELECT * FROM itemtable, ostreltable" << differs
        << "The database file %1 has a view everything that this system does not know.";
    // An fts5 table brings several ordinary tables of its own with it, such as notes_data. The
    // report has to name the virtual table, not one of those.
    QTest::newRow("full-text table")
        << "CREATE VIRTUAL TABLE notes USING fts5(body); INSERT INTO notes VALUES ('text')"
        << differs
        << "The database file %1 has a table notes of a kind that this system does not write.";
    // One above the current number, so the row stays right when the layout version is raised.
    const QString later = QString::number(store::Schema::LayoutVersion + 1);
    QTest::newRow("later layout version")
        << "PRAGMA user_version = " + later << store::errors::LayoutUnknown
        << "The database file %1 has layout version " + later +
               ", which this version of the system does not know; it may come from a later "
               "version.";
    QTest::newRow("negative layout version")
        << "PRAGMA user_version = -1" << store::errors::NotADatabase
        << "The file %1 is not a register of this system's layout: its layout version -1 is not "
           "valid.";
    // user_version is a signed number of 32 bits, and this is the least value it can hold.
    QTest::newRow("least layout version")
        << "PRAGMA user_version = -2147483648" << store::errors::NotADatabase
        << "The file %1 is not a register of this system's layout: its layout version "
           "-2147483648 is not valid.";
    // Version 0 is also the number of an earlier layout that the system brings up to date, so the
    // number alone doesn't decide. With the tables gone, the file must be reported as foreign and
    // not as a register with a table missing.
    QTest::newRow("no table of this system")
        << "DROP TABLE grouptable; DROP TABLE locationtable; DROP TABLE departmenttable; DROP "
           "TABLE statustable; DROP TABLE actiontable; DROP TABLE operativetable; DROP TABLE "
           "methods; DROP TABLE periodtable; DROP TABLE itemtable; DROP TABLE ostreltable; DROP "
           "TABLE historytable; CREATE TABLE other (x); PRAGMA user_version = 0"
        << store::errors::NotADatabase << "The file %1 is not a database of this system.";
}

void LayoutCheckTest::alteredFileIsRefusedAndReported() {
    QFETCH(QString, script);
    QFETCH(int, number);
    QFETCH(QString, text);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QString path = folder.databasePath();
    alter(path, script);
    // Read after the script has run, so the comparisons below are with the altered file and not
    // with the demo register.
    const QByteArray before = bytesOf(path);
    const QString expected = text.arg(path);

    // Both kinds of handle must give the same number and text. The first opening could write, so
    // the second also shows that nothing changed what is reported.
    for (const auto access : {Connection::Access::ReadWrite, Connection::Access::ReadOnly})
        QCOMPARE(openingOf(path, access), std::make_pair(number, expected));

    // A backup is refused with the same words and writes nothing, the register included.
    const QString copy = folder.path() + "/copy.mdb";
    try {
        store::RegisterBackup::write(path, copy);
        // QFAIL leaves the test itself, so the handler for EngineError below doesn't take it for a
        // refusal.
        QFAIL("the backup was written");
    } catch (const EngineError& e) {
        QCOMPARE(std::make_pair(e.number(), e.text()), std::make_pair(number, expected));
    }
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(bytesOf(path), before);

    // Repair reports the same, calls nothing sound and leaves the file as it found it.
    const auto findings = store::Repair::run(path);
    // The count is checked first because front() on an empty list is undefined.
    QCOMPARE(int(findings.size()), 1);
    QCOMPARE(findings.front().number, number);
    QCOMPARE(findings.front().description, expected);
    QCOMPARE(bytesOf(path), before);
    // This is where an upgrade from version 0 would put its copy. It matters for the row that sets
    // user_version to 0.
    QVERIFY(!QFile::exists(store::LayoutVersion::copyPath(path, 0)));
}

void LayoutCheckTest::earlierLayoutIsBroughtUpToDateBesideACopy_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("readOnly");  // the first handle is a report's
    // These are the versions below the current one. Each is tried with both kinds of first handle,
    // which makes ten rows.
    for (const int version : {0, 1, 2, 3, 4}) {
        QTest::addRow("version %d by the program", version) << version << false;
        QTest::addRow("version %d by a report", version) << version << true;
    }
}

// Brings an earlier file up to date by opening it, then looks at the rows, the order keys, the
// copy, the audit trail and the rules that now apply.
void LayoutCheckTest::earlierLayoutIsBroughtUpToDateBesideACopy() {
    QFETCH(int, version);
    QFETCH(bool, readOnly);
    test::TestFolder folder(test::TestFolder::Contents::NoDatabase);
    const QString path = folder.databasePath();
    writeEarlier(path, version);
    // Keys another program left stale in a file of version 2 or 3 are made anew with the step.
    if (version >= 2) alter(path, "UPDATE itemtable SET group_key = 'zz' WHERE item = 'P1'");
    // Asking for the version by path must not start the upgrade, since the bytes noted next have
    // to be those of the earlier layout.
    QCOMPARE(store::LayoutVersion::of(path), std::optional<int>(version));
    const QByteArray before = bytesOf(path);

    {
        // A read-only opening has to bring the file up to date as well, so that a report may be
        // the first to meet it.
        Connection db = RegisterOpener::open(
            path, readOnly ? Connection::Access::ReadOnly : Connection::Access::ReadWrite);
        QCOMPARE(store::LayoutVersion::of(db), store::Schema::LayoutVersion);
        // Rows 1 and 3 keep their numbers though 2 is free. Numbering them afresh would give 1 and
        // 2.
        QCOMPARE(rowsOf(db, "select id, status from statustable order by id"),
                 QString("1=In Use,3=Under Repair"));
        QCOMPARE(rowsOf(db, "select rowid, item, \"group\" from itemtable order by rowid"),
                 QString("1=P1|Äpfel,3=V3|apfel"));
        // Every row has the order keys of its fields, and the indexes order by them.
        QCOMPARE(rowsOf(db, "select id, \"group\" from itemtable order by group_key"),
                 QString("3=apfel,1=Äpfel"));
        using store::FoldKey;
        // No location was written, so both rows have the key of the empty text, %2. Row 1 must
        // have the key of its group again, which also shows that the stale 'zz' is gone. One arg()
        // call with three texts fills all the marks at once, so a key that holds a percent sign is
        // not filled in again.
        QCOMPARE(rowsOf(db, "select id, group_key, location_key from itemtable order by id"),
                 QString("1=%1|%2,3=%3|%2")
                     .arg(FoldKey::of("Äpfel"), FoldKey::of(""), FoldKey::of("apfel")));
        QCOMPARE(rowsOf(db, "select id, item_key, actionreqd_key, operative_key from ostreltable"),
                 QString("1=%1|%2|%3")
                     .arg(FoldKey::of("P1"), FoldKey::of("Überprüfung"), FoldKey::of("Ωmega")));
    }
    const QString copy = store::LayoutVersion::copyPath(path, version);
    QCOMPARE(copy, folder.path() + QString("/ostrel.layout%1.mdb").arg(version));
    // The copy is the former file byte for byte, the stale key included.
    QCOMPARE(bytesOf(copy), before);

    // The file now holds the current layout with all its rules, and opens as it is.
    Connection db = RegisterOpener::open(path);
    // execute() gives the number of rows changed, which is 0 for a SELECT even though it finds
    // tables.
    QCOMPARE(db.execute("select 1 from sqlite_master where type = 'table'"), 0);
    // Its audit trail starts with one entry for each row it held, and explains every row.
    const auto audited = store::AuditVerify::run(db);
    // Before version 4 the trail starts with the rows present: 2 statuses, 2 items and 1 action
    // make 5. A file of version 4 has 3 + 3 + 1 inserts and 2 deletes, which make 9; the change of
    // a group key above adds none.
    QVERIFY2(audited.sound(), qPrintable(audited.problems.join('\n')));
    // (A file of version 4 kept its trail: the rows written and deleted above are in it.)
    QCOMPARE(audited.entries, qint64(version < 4 ? 5 : 9));
    QCOMPARE(openingOf(path).first, 0);
    // 'P1' is in the file, and names that differ only in case count as the same item.
    QCOMPARE(test::errorOf(
                 [&] { db.execute("insert into itemtable (item) values (?)", {QString("p1")}); }),
             store::errors::DuplicateValue);
    // A text of blanks alone counts as empty for a required field.
    QCOMPARE(test::errorOf([&] {
                 db.execute("insert into statustable (status) values (?)", {QString("   ")});
             }),
             store::errors::FieldRequired);
    // The copy is made once: opening again leaves it as it is.
    QFile::remove(copy);
    // With the first copy out of the way, a second upgrade would show itself by writing a new one.
    Connection again = RegisterOpener::open(path);
    QVERIFY(!QFile::exists(copy));
}

// An earlier layout is checked against its own statements before anything is converted, so a
// missing field is reported just as it is for a current file.
void LayoutCheckTest::alteredEarlierLayoutIsLeftAsItWas() {
    test::TestFolder folder(test::TestFolder::Contents::NoDatabase);
    const QString path = folder.databasePath();
    writeEarlier(path);
    alter(path, "ALTER TABLE itemtable DROP COLUMN memo");
    const QByteArray before = bytesOf(path);
    QCOMPARE(
        openingOf(path),
        std::make_pair(
            int(store::errors::LayoutDiffers),
            QString("The table itemtable of the database file %1 has no field memo.").arg(path)));
    QCOMPARE(bytesOf(path), before);
    QVERIFY(!QFile::exists(store::LayoutVersion::copyPath(path, 0)));

    // A row that the current rules refuse stops the upgrade as a whole.
    writeEarlier(path);
    // The rules of version 0 take this text, those of the current layout don't. The zero character
    // is made by SQL because a real one would end the script, which is passed as a C string.
    alter(path, "INSERT INTO grouptable (\"group\") VALUES ('A' || char(0) || 'B')");
    const QByteArray withNul = bytesOf(path);
    const auto [number, text] = openingOf(path);
    QCOMPARE(number, int(store::errors::ControlCharacter));
    // Only the beginning is compared; the reason for the refusal follows it.
    QVERIFY2(text.startsWith(
                 QString("The layout of the database file %1 couldn't be brought up to date: ")
                     .arg(path)),
             qPrintable(text));
    QCOMPARE(bytesOf(path), withNul);
    QVERIFY(!QFile::exists(store::LayoutVersion::copyPath(path, 0)));
}

// Leaves gaps in the row numbers, runs a repair, and expects every row under its old number. Rows
// 2, 4 and 6 numbered afresh would become 1, 2 and 3, and a bookmark held by a control would point
// to another row.
void LayoutCheckTest::rebuildKeepsEveryRowNumber() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    QStringList before;
    for (const store::TableDef& t : store::Schema::tables()) {
        // The audit trail is never deleted from; its entries of these deletes are kept.
        if (t.name != store::AuditTables::trail())
            folder.exec(QString("delete from \"%1\" where rowid % 2 = 1").arg(t.name));
        before << rowsOf(folder.db(),
                         QString("select rowid, * from \"%1\" order by 1").arg(t.name));
    }
    // With one status left, the first and the last row would be the same, and returning to the
    // bookmark would prove nothing.
    QVERIFY(folder.count("statustable") > 1);
    // A control holds a bookmark on the last status across the rebuild.
    store::DataControl status(QStringLiteral("Data1"));
    status.setDatabaseName(folder.databasePath());
    status.setRecordSource(QStringLiteral("statustable"));
    status.refresh();
    status.moveLast();
    const QString held = status.field("status").toString();
    const auto mark = status.bookmark();
    // Moves away from the marked row, so that setBookmark() below has to find it again.
    status.moveFirst();
    // The repair runs while the control and the folder's own handle still have the file open.
    const auto findings = store::Repair::run(folder.databasePath());
    QVERIFY(findings.empty());
    QStringList after;
    for (const store::TableDef& t : store::Schema::tables())
        after << rowsOf(folder.db(), QString("select rowid, * from \"%1\" order by 1").arg(t.name));
    QCOMPARE(after, before);
    status.setBookmark(mark);
    QCOMPARE(status.field("status").toString(), held);
    status.edit();
    status.setField("status", QStringLiteral("Under Repair"));
    status.update();
    // The bookmark serves as the row number here, so the edit must have reached the row that was
    // marked before the repair.
    QCOMPARE(folder.scalar("select status from statustable where rowid = ?", {mark}).toString(),
             QString("Under Repair"));
}

// By SQLite's old rule a name in double quotes that matches no field is read as a text. The first
// query would then give 'nosuchfield' for each item. The second would compare 'nextdat' with
// '2026-01-01', find it greater, as n sorts after 2, and return no rows without an error.
void LayoutCheckTest::namesTheFileDoesNotHaveAreErrors_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("number");
    QTest::newRow("field") << "select \"nosuchfield\" from itemtable"
                           << int(store::errors::FieldNotFound);
    QTest::newRow("field in a condition")
        << "select * from ostreltable where \"nextdat\" <= '2026-01-01'"
        << int(store::errors::FieldNotFound);
    QTest::newRow("table") << "select * from \"nosuchtable\"" << int(store::errors::TableNotFound);
}

void LayoutCheckTest::namesTheFileDoesNotHaveAreErrors() {
    QFETCH(QString, sql);
    QFETCH(int, number);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    for (const auto access : {Connection::Access::ReadWrite, Connection::Access::ReadOnly}) {
        Connection db = RegisterOpener::open(folder.databasePath(), access);
        // The error has to come from prepare(), before any row is asked for.
        QCOMPARE(test::errorOf([&] { db.prepare(sql); }), number);
    }
}

// Starts the tests with a QCoreApplication and no display. The moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(LayoutCheckTest)
#include "tst_layoutcheck.moc"
