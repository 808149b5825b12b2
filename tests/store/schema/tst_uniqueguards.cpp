// The register stays a plain file for every other program: the sqlite3 tool reads its tables as
// plain fields, writes rows that this program then orders and finds, checks the file sound, and
// cannot store a unique text twice without regard to case, whatever conflict clause it gives.

#include <QtTest>

#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "store/schema/EarlierLayouts.h"
#include "store/schema/UniqueGuards.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::DataControl;
using test::sqliteTool;

namespace {

// A non-zero exit only logs a warning here, so it is the caller's comparison that decides. Tests
// that depend on the exit code or the error text call sqliteTool directly.
QString toolOut(const QString& path, const QString& sql) {
    const auto run = sqliteTool(path, sql);
    if (run.exitCode != 0) qWarning("sqlite3: %s", qPrintable(run.err));
    return run.out;
}

// The file is sound, every guard holds one row for each row of its table, and no table of the
// program's holds a generated field (which every read of it would compute).
void checkSound(const QString& path) {
    // A failed QCOMPARE returns from this function only: the test is marked as failed, but the
    // calling test function runs on.
    QCOMPARE(toolOut(path, "pragma integrity_check"), QString("ok"));
    QCOMPARE(toolOut(path, "pragma foreign_key_check"), QString());
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // second then takes the same type.
    for (const auto& [table, field] : {std::pair{"itemtable", "item"}, {"methods", "method"}}) {
        const QString guard = store::UniqueGuards::guardTable(table, field);
        // The join needs both the number and the text to agree, so a row counts only when the
        // guard holds its present text. With two items and one guard row missing or out of date
        // the result is 2 - 1 = 1 instead of 0.
        QCOMPARE(toolOut(path, QString("select (select count(*) from %1) - (select count(*) from "
                                       "%2 join %1 using (id, %3))")
                                   .arg(table, guard, field)),
                 QString("0"));
        // table_xinfo lists generated fields with a non-zero hidden value, where plain table_info
        // would leave them out.
        QCOMPARE(
            toolOut(path, QString("select count(*) from pragma_table_xinfo('%1') where hidden <> 0")
                              .arg(table)),
            QString("0"));
    }
}

// Items and methods written by this program, with letters beyond A to Z.
void writeRows(test::TestFolder& folder) {
    // The order matters: in a new table Prüfgerät gets number 1 and MIC-001 number 2, and the
    // cases below address the rows by those numbers. The keys are bound here, while the rows
    // written through the tool leave them out.
    folder.exec(
        "insert into itemtable (item, description, item_key) values (?, 'Gauge', ?), "
        "(?, 'Caliper', ?)",
        {QString("Prüfgerät"), store::FoldKey::of("Prüfgerät"), QString("MIC-001"),
         store::FoldKey::of("MIC-001")});
    folder.exec("insert into methods (method, method_key) values (?, ?)",
                {QString("Sichtprüfung"), store::FoldKey::of("Sichtprüfung")});
}

}  // namespace

class UniqueGuardsTest : public QObject {
    Q_OBJECT

private slots:
    void sqliteToolReadsWritesAndChecksARegister();
    void uniqueRulesHoldForAnotherWriter_data();
    void uniqueRulesHoldForAnotherWriter();
    void anEarlierLayoutBroughtUpToDateKeepsTheRule();
};

void UniqueGuardsTest::sqliteToolReadsWritesAndChecksARegister() {
    OSTREL_FILE_ONLY();
    test::TestFolder folder;
    writeRows(folder);
    folder.closeDb();
    const QString path = folder.databasePath();

    // The tool parts fields with a bar and rows with a line break, so this is the whole table in
    // number order.
    QCOMPARE(toolOut(path, "select item, description from itemtable order by id"),
             QString("Prüfgerät|Gauge\nMIC-001|Caliper"));
    // section counts from 0, so this takes the second field and relies on the method's text being
    // the second column of the table.
    QCOMPARE(toolOut(path, "select * from methods").section('|', 1, 1), QString("Sichtprüfung"));
    // Insert, update and delete each go through the tool in turn, without any key being given, so
    // the check that follows shows that the guards keep up with all three kinds of write.
    const auto written =
        sqliteTool(path,
                   "insert into itemtable (item, description) values ('ÖLPUMPE-7', 'Pump'); "
                   "update itemtable set description = 'Micrometer' where item = 'MIC-001'; "
                   "delete from methods; insert into methods (method) values ('Kalibrierung')");
    QVERIFY2(written.exitCode == 0, qPrintable(written.err));
    checkSound(path);

    // This program finds the rows the tool wrote by their keys once it opens the file again.
    DataControl items(QStringLiteral("Data1"));
    items.setDatabaseName(path);
    items.setMode(DataControl::Mode::Table);
    items.setRecordSource("itemtable");
    items.refresh();
    items.setIndex("itemindex");
    // The item was stored as ÖLPUMPE-7 with no key from the tool. Finding it in small letters,
    // with an Ö beyond A to Z, needs a folded key that was made without this program's insert.
    items.seek("=", "ölpumpe-7");
    QVERIFY(!items.eof());
    QCOMPARE(items.field("description").toString(), QString("Pump"));
    items.seek("=", "mic-001");
    QCOMPARE(items.field("description").toString(), QString("Micrometer"));
    checkSound(path);
}

void UniqueGuardsTest::uniqueRulesHoldForAnotherWriter_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("items");  // itemtable's items afterwards, by number
    const QString kept = "Prüfgerät,MIC-001";
    // Ü against ü is the point of this case: SQLite's own NOCASE folds only A to Z and would take
    // the two texts as different.
    QTest::newRow("insert in other case")
        << "insert into itemtable (item) values ('PRÜFGERÄT')" << true << kept;
    // OR REPLACE would normally delete the row in the way and store the new one. The kept list
    // shows that the first row survives.
    QTest::newRow("insert or replace") << "insert or replace into itemtable (item) values "
                                          "('prüfgerät')"
                                       << true << kept;
    // OR IGNORE would normally drop the new row and still exit with 0; here the statement has to
    // fail aloud.
    QTest::newRow("insert or ignore") << "insert or ignore into itemtable (item) values "
                                         "('PRÜFGERÄT')"
                                      << true << kept;
    QTest::newRow("rename onto another")
        << "update itemtable set item = 'mic-001' where id = 1" << true << kept;
    QTest::newRow("update or replace") << "update or replace itemtable set item = 'Mic-001' "
                                          "where id = 1"
                                       << true << kept;
    QTest::newRow("method in other case") << "insert or replace into methods (method) values "
                                             "('SICHTPRÜFUNG')"
                                          << true << kept;
    QTest::newRow("another item") << "insert into itemtable (item) values ('Prüfgerät 2')" << false
                                  << "Prüfgerät,MIC-001,Prüfgerät 2";
    // The only row with this folded text is the one being changed, so a row must not conflict with
    // its own former spelling.
    QTest::newRow("own change of case")
        << "update itemtable set item = 'PRÜFGERÄT' where id = 1" << false << "PRÜFGERÄT,MIC-001";
    // Deleting a row has to free its text in the guard as well, or the second statement would be
    // refused.
    QTest::newRow("deleted, then written again")
        << "delete from itemtable where id = 2; insert into itemtable (item) values ('mic-001')"
        << false << "Prüfgerät,mic-001";
    // The conflict is on the number, with the very row that is replaced, so its old text has to
    // give way. SQLite fires delete triggers for a replaced row only when recursive_triggers is
    // on, which matters to whoever changes how the guards are kept.
    QTest::newRow("the same row replaced") << "insert or replace into itemtable (id, item) values "
                                              "(2, 'Mic-001')"
                                           << false << "Prüfgerät,Mic-001";
}

void UniqueGuardsTest::uniqueRulesHoldForAnotherWriter() {
    OSTREL_FILE_ONLY();
    QFETCH(QString, sql);
    QFETCH(bool, refused);
    QFETCH(QString, items);
    test::TestFolder folder;
    writeRows(folder);
    folder.closeDb();
    const QString path = folder.databasePath();

    const auto run = sqliteTool(path, sql);
    if (refused) {
        QVERIFY(run.exitCode != 0);
        // The text shows that a unique constraint refused the write, and not, say, a mistake in
        // the statement.
        QVERIFY2(run.err.contains("UNIQUE constraint failed"), qPrintable(run.err));
    } else {
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }
    QCOMPARE(toolOut(path,
                     "select group_concat(item) from (select item from itemtable order by "
                     "id)"),
             items);
    // Checked after each case, since a replace that got through would show here as SICHTPRÜFUNG.
    QCOMPARE(toolOut(path, "select method from methods"), QString("Sichtprüfung"));
    checkSound(path);
}

// Builds a file of layout 3 with the tool alone, rows included, then lets RegisterOpener bring it
// up to date. The rows are thus older than the guards' upkeep by this program and must be taken in
// by the upgrade.
void UniqueGuardsTest::anEarlierLayoutBroughtUpToDateKeepsTheRule() {
    OSTREL_FILE_ONLY();
    test::TestFolder folder;
    folder.closeDb();
    const QString path = folder.path() + "/layout3.mdb";
    QString script = QStringLiteral("BEGIN;\n");
    // The statements come without a closing semicolon, which the tool needs between them.
    for (const QString& s : store::EarlierLayouts::statements(3)) script += s + ";\n";
    // No keys are given, and user_version marks the file as layout 3 before the commit.
    script +=
        "INSERT INTO itemtable (item) VALUES ('Prüfgerät'), ('MIC-001');\n"
        "INSERT INTO methods (method) VALUES ('Sichtprüfung');\n"
        "PRAGMA user_version = 3;\nCOMMIT;";
    const auto made = sqliteTool(path, script);
    QVERIFY2(made.exitCode == 0, qPrintable(made.err));

    { store::Connection upgraded = store::RegisterOpener::open(path); }
    checkSound(path);
    // One line for each of the two rows: both had their missing key filled in by the upgrade.
    QCOMPARE(toolOut(path, "select item_key is not null from itemtable"), QString("1\n1"));
    const auto twice =
        sqliteTool(path, "insert or ignore into itemtable (item) values ('mic-001')");
    QVERIFY(twice.exitCode != 0);
    const auto method = sqliteTool(path, "insert into methods (method) values ('SICHTPRÜFUNG')");
    QVERIFY(method.exitCode != 0);
    // Neither refused insert may leave a row behind, so the two items from the script are still
    // all there is.
    QCOMPARE(toolOut(path, "select count(*) from itemtable"), QString("2"));
    checkSound(path);
}

QTEST_MAIN(UniqueGuardsTest)
#include "tst_uniqueguards.moc"
