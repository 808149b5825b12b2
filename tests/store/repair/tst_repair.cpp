#include <QtTest>

#include <atomic>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/engine/sqlite/SqliteConnection.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "store/repair/Repair.h"
#include "store/schema/AuditTables.h"
#include "store/schema/Schema.h"
#include "tests/support/registers/DamagedFile.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::Repair;

Q_DECLARE_METATYPE(test::Damage)

using test::bytesOf;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QVERIFY(test::writeBytes(path, bytes));
}

QString describe(const std::vector<Repair::Error>& errors) {
    QStringList lines;
    for (const auto& e : errors) lines << QString::number(e.number) + " " + e.description;
    return lines.join("\n");
}

}  // namespace

class RepairTest : public QObject {
    Q_OBJECT

private slots:
    // What these tests try is the file's own: its bytes, its folder, its locks, SQLite itself.
    void initTestCase() { OSTREL_FILE_ONLY(); }
    void soundFileIsRebuiltAndBackedUp();
    void damagedFileIsReportedAndLeftAsItWas_data();
    void damagedFileIsReportedAndLeftAsItWas();
    void damagedFileIsSalvaged_data();
    void damagedFileIsSalvaged();
    void formsOpenDuringTheSalvageGoOnOnTheNewFile();
    void busyFileIsReportedNotRebuilt_data();
    void busyFileIsReportedNotRebuilt();
    void crashedFileIsRolledBackThenRepaired();
    void rowsThatBreakTheRulesAreLeftOut_data();
    void rowsThatBreakTheRulesAreLeftOut();
    void rowsNoTreeReachesAreRecovered_data();
    void rowsNoTreeReachesAreRecovered();
    void aRepairStopsWhenAsked_data();
    void aRepairStopsWhenAsked();
};

void RepairTest::soundFileIsRebuiltAndBackedUp() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const int items = folder.count("itemtable");
    // Free pages for the rebuild to reclaim; the kept rows keep their row ids (bookmarks).
    folder.exec("delete from historytable where rowid % 4 <> 0");
    const QVariant freeBefore = folder.scalar("pragma freelist_count");
    QVERIFY(freeBefore.toInt() > 0);
    const QString rowids = [&] {
        QStringList ids;
        auto st = folder.db().prepare("select rowid from historytable order by rowid");
        while (st->step()) ids << st->value(0).toString();
        return ids.join(',');
    }();

    const auto errors = Repair::run(folder.databasePath());
    QVERIFY2(errors.empty(), qPrintable(describe(errors)));

    QCOMPARE(folder.scalar("pragma freelist_count").toInt(), 0);
    QCOMPARE(folder.count("itemtable"), items);
    QStringList after;
    auto st = folder.db().prepare("select rowid from historytable order by rowid");
    while (st->step()) after << st->value(0).toString();
    QCOMPARE(after.join(','), rowids);

    const QString backup = Repair::backupPath(folder.databasePath());
    QVERIFY(QFile::exists(backup));
    store::Connection copy =
        store::RegisterOpener::open(backup, store::Connection::Access::ReadOnly);
    auto count = copy.prepare("select count(*) from itemtable");
    QVERIFY(count->step());
    QCOMPARE(count->value(0).toInt(), items);
    // The connection held open across the repair goes on working.
    folder.exec("insert into grouptable (\"group\") values ('After repair')");

    // A second repair replaces the backup.
    QVERIFY(Repair::run(folder.databasePath()).empty());
}

void RepairTest::damagedFileIsReportedAndLeftAsItWas_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("first");  // what the first entry reports
    QTest::newRow("every page overwritten")
        << "pages" << int(store::errors::DatabaseDamaged)
        << "nothing could be recovered from it; it was left as it was";
    QTest::newRow("random bytes") << "random" << int(store::errors::NotADatabase)
                                  << "not a database";
    QTest::newRow("missing") << "missing" << int(store::errors::FileNotFound) << "not found";
}

void RepairTest::damagedFileIsReportedAndLeftAsItWas() {
    QFETCH(QString, damage);
    QFETCH(int, number);
    QFETCH(QString, first);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QString path = folder.databasePath();
    const int pageSize = folder.scalar("pragma page_size").toInt();
    QByteArray bytes = bytesOf(path);
    QVERIFY(bytes.size() > 4 * pageSize);

    if (damage == "pages") {
        for (qsizetype i = 100; i < bytes.size(); ++i) bytes[i] = char(0xFF);
    } else if (damage == "random") {
        QRandomGenerator random(2024);
        for (auto& b : bytes) b = char(random.bounded(256));
    }
    if (damage == "missing")
        QVERIFY(QFile::remove(path));
    else
        writeBytes(path, bytes);

    const auto errors = Repair::run(path);
    QVERIFY(!errors.empty());
    QVERIFY2(errors.front().description.contains(first), qPrintable(describe(errors)));
    for (const auto& e : errors) {
        QCOMPARE(e.number, number);
        QVERIFY(!e.description.isEmpty());
    }
    if (damage == "missing") {
        QVERIFY(!QFile::exists(path));
    } else {
        QCOMPARE(bytesOf(path), bytes);
    }
    QVERIFY(!QFile::exists(Repair::backupPath(path)));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), damage == "missing" ? 0 : 1);
}

namespace {

// Every row of a table, rowid first, one line each.
QString dump(store::Connection& db, const QString& table) {
    QStringList lines;
    auto st = db.prepare(QString("select rowid, * from \"%1\" order by rowid").arg(table));
    while (st->step()) {
        QStringList values;
        for (int c = 0; c < st->columnCount(); ++c) values << st->value(c).toString();
        lines << values.join('|');
    }
    return lines.join('\n');
}

int countIn(store::Connection& db, const QString& table) {
    auto st = db.prepare(QString("select count(*) from \"%1\"").arg(table));
    return st->step() ? int(st->int64(0)) : -1;
}

// The number the salvage text gives for a table ("ostreltable 2890"), -1 when it gives none.
int recoveredIn(const QString& text, const QString& table) {
    const auto m = QRegularExpression("\\b" + table + " (\\d+)").match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// What Connection says when it opens the file: 0, or the error's number. Tried on a copy, so that
// the opening (which sets the journal mode) leaves the file under test alone.
int openingSays(const QString& path, const QString& scratch) {
    QFile::remove(scratch);
    QFile::remove(scratch + "-wal");
    QFile::copy(path, scratch);
    if (QFile::exists(path + "-wal")) QFile::copy(path + "-wal", scratch + "-wal");
    try {
        store::Connection db = store::RegisterOpener::open(scratch);
        return 0;
    } catch (const store::EngineError& e) {
        return e.number();
    }
}

}  // namespace

void RepairTest::damagedFileIsSalvaged_data() {
    QTest::addColumn<test::Damage>("damage");
    QTest::addColumn<int>("opening");  // the error number opening gives, 0 when it opens
    QTest::addColumn<int>("number");   // the number repair reports
    QTest::addColumn<bool>("salvaged");
    const int damaged = store::errors::DatabaseDamaged;
    const int notOurs = store::errors::NotADatabase;
    QTest::newRow("overwritten middle page")
        << test::Damage::OverwrittenPage << 0 << damaged << true;
    QTest::newRow("overwritten root page of a table")
        << test::Damage::OverwrittenRoot << 0 << damaged << true;
    QTest::newRow("zeroed index page") << test::Damage::ZeroedIndexPage << 0 << damaged << true;
    QTest::newRow("truncated") << test::Damage::Truncated << damaged << damaged << true;
    QTest::newRow("zero length") << test::Damage::ZeroLength << notOurs << notOurs << false;
    QTest::newRow("not a database") << test::Damage::NotADatabase << notOurs << notOurs << false;
    QTest::newRow("page size changed")
        << test::Damage::PageSizeChanged << damaged << damaged << true;
    QTest::newRow("write-ahead log beside it") << test::Damage::WalWithLog << 0 << damaged << true;
    QTest::newRow("cells out of order") << test::Damage::CellsOutOfOrder << 0 << damaged << true;
    QTest::newRow("cut part way through a page")
        << test::Damage::CutMidPage << damaged << damaged << true;
    QTest::newRow("zeroed page of the layout")
        << test::Damage::ZeroedSchemaPage << damaged << damaged << true;
    QTest::newRow("overwritten first page of the layout")
        << test::Damage::OverwrittenSchemaRoot << damaged << damaged << true;
}

void RepairTest::damagedFileIsSalvaged() {
    QFETCH(test::Damage, damage);
    QFETCH(int, opening);
    QFETCH(int, number);
    QFETCH(bool, salvaged);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QString path = folder.databasePath();
    test::addActions(path, 3000);
    QMap<QString, QString> before;
    QMap<QString, int> counts;
    for (const auto& t : store::Schema::tables()) {
        before[t.name] = dump(folder.db(), t.name);
        counts[t.name] = folder.count(t.name);
    }
    folder.exec("delete from ostreltable where rowid = 5");  // a gap the row numbers keep
    counts["ostreltable"] -= 1;
    // The audit trail keeps an entry of the delete, and one of each row the log holds.
    const QString trail = store::AuditTables::trail();
    counts[trail] += 1;
    const QString kept = Repair::keptPath(path);
    QCOMPARE(kept, path + ".damaged");
    folder.closeDb();

    const test::DamageDone done = test::damage(path, damage);
    QVERIFY(QDir(folder.path()).mkdir("scratch"));
    QCOMPARE(openingSays(path, folder.path() + "/scratch/copy.mdb"), opening);
    QVERIFY(QDir(folder.path() + "/scratch").removeRecursively());
    const auto errors = Repair::run(path);
    QCOMPARE(errors.size(), size_t(1));
    const QString text = errors.front().description;
    QCOMPARE(errors.front().number, number);

    if (!salvaged) {
        QCOMPARE(bytesOf(path), done.bytes);
        QVERIFY(!QFile::exists(kept));
        QVERIFY(!QFile::exists(path + ".salvage"));
        QVERIFY(!QFile::exists(Repair::backupPath(path)));
        return;
    }
    QVERIFY2(text.contains("kept as ostrel.mdb.damaged"), qPrintable(text));
    // The damaged file and its log, byte for byte, under the new name.
    QCOMPARE(bytesOf(kept), done.bytes);
    QCOMPARE(bytesOf(kept + "-wal"), done.log);
    QVERIFY(!QFile::exists(path + "-wal"));
    QVERIFY(!QFile::exists(path + ".salvage"));

    store::Connection now = store::RegisterOpener::open(path);
    auto check = now.prepare("pragma integrity_check");
    QVERIFY(check->step());
    QCOMPARE(check->value(0).toString(), QString("ok"));
    check.reset();
    for (const auto& t : store::Schema::tables()) {
        const int n = countIn(now, t.name);
        QCOMPARE(recoveredIn(text, t.name), n);
        QVERIFY(n <=
                counts[t.name] + (t.name == "grouptable" || t.name == trail ? done.rowsInLog : 0));
        // Every row recovered is one the file held: none is made up of what a damaged page
        // gives past its end. (The trail holds entries of the writes since, checked below.)
        if (t.name == trail) continue;
        const QStringList held = before[t.name].split('\n');
        for (const QString& row : dump(now, t.name).split('\n', Qt::SkipEmptyParts))
            QVERIFY2(held.contains(row) || row.contains("In the log"),
                     qPrintable(t.name + ": " + row));
    }
    // The box says what a read from damaged pages may give.
    QVERIFY2(!done.bytes.isEmpty() && text.contains("may hold changed values"), qPrintable(text));
    if (done.lostRows >= 0) {
        // Every table but the damaged one comes over row for row, row numbers and all; of the
        // damaged one, all but the rows of the overwritten page.
        for (const auto& t : store::Schema::tables())
            if (t.name != "ostreltable" && t.name != "grouptable" && t.name != trail)
                QCOMPARE(dump(now, t.name), before[t.name]);
        QVERIFY(dump(now, trail).startsWith(before[trail]));
        QCOMPARE(countIn(now, trail), counts[trail] + done.rowsInLog);
        QCOMPARE(countIn(now, "grouptable"), counts["grouptable"] + done.rowsInLog);
        QCOMPARE(countIn(now, "ostreltable"), counts["ostreltable"] - done.lostRows);
        if (done.lostRows > 0)
            QVERIFY2(text.contains(QString("ostreltable %1 (%2 could not be read)")
                                       .arg(counts["ostreltable"] - done.lostRows)
                                       .arg(done.lostRows)),
                     qPrintable(text));
        else
            QCOMPARE(dump(now, "ostreltable"),
                     before["ostreltable"].remove(QRegularExpression("(?m)^5\\|[^\\n]*\\n")));
    }
    // The new file is the register: the program opens it and writes to it.
    now.execute("insert into grouptable (\"group\") values ('Salvaged')");
    // A second salvage of the kept file would not take the same name.
    QCOMPARE(Repair::keptPath(path), path + ".damaged2");
}

void RepairTest::formsOpenDuringTheSalvageGoOnOnTheNewFile() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QString path = folder.databasePath();
    test::addActions(path, 3000);
    folder.closeDb();
    // A form's control holds the file open across the repair, as the action form may.
    store::DataControl groups("Data1");
    groups.setDatabaseName(path);
    groups.setRecordSource("grouptable");
    groups.refresh();
    const QVariant first = groups.field("group");
    const test::DamageDone done = test::damage(path, test::Damage::OverwrittenPage);
    const auto errors = Repair::run(path);
    QCOMPARE(errors.size(), size_t(1));
    QVERIFY2(errors.front().description.contains("kept as ostrel.mdb.damaged"),
             qPrintable(describe(errors)));

    groups.refresh();
    QCOMPARE(groups.field("group"), first);
    groups.addNew();
    groups.setField("group", "New file");
    groups.update();
    store::Connection now = store::RegisterOpener::open(path);
    auto added = now.prepare("select count(*) from grouptable where \"group\" = 'New file'");
    QVERIFY(added->step());
    QCOMPARE(added->int64(0), qint64(1));
    QCOMPARE(bytesOf(path + ".damaged"), done.bytes);  // the kept file took no write
}

void RepairTest::busyFileIsReportedNotRebuilt_data() {
    QTest::addColumn<bool>("writing");
    QTest::newRow("a reader mid-statement") << false;
    QTest::newRow("a writer mid-transaction") << true;
}

void RepairTest::busyFileIsReportedNotRebuilt() {
    QFETCH(bool, writing);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    // The backup of the last repair that succeeded, of the register as it stood then.
    QVERIFY(Repair::run(folder.databasePath()).empty());
    const QString backup = Repair::backupPath(folder.databasePath());
    const QByteArray lastBackup = bytesOf(backup);
    folder.exec("delete from historytable");
    // The audit trail's entries of the deletes may take the pages the rows left: a table made
    // and dropped leaves pages free whatever the trail took.
    folder.exec("create table scratch as select * from audittrail");
    folder.exec("drop table scratch");
    const int freePages = folder.scalar("pragma freelist_count").toInt();
    QVERIFY(freePages > 0);

    store::Connection other = store::RegisterOpener::open(folder.databasePath());
    std::unique_ptr<store::Statement> reading;
    if (writing) {
        other.begin();
        other.execute("insert into grouptable (\"group\") values ('Pending')");
    } else {
        reading = other.prepare("select * from itemtable");
        QVERIFY(reading->step());
    }

    const auto errors = Repair::run(folder.databasePath());
    QCOMPARE(errors.size(), size_t(1));
    QCOMPARE(errors.front().number, store::errors::Locked);

    if (writing) other.rollback();
    reading.reset();
    QCOMPARE(folder.scalar("pragma freelist_count").toInt(), freePages);
    // The failed repair left the files as they were: the last backup is kept as it was.
    QCOMPARE(bytesOf(backup), lastBackup);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             QStringList({"ostrel.mdb", "ostrel.mdb.bak"}));
    QVERIFY(Repair::run(folder.databasePath()).empty());
}

void RepairTest::crashedFileIsRolledBackThenRepaired() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QString path = folder.databasePath();
    const QString items = dump(folder.db(), "itemtable");
    const int history = folder.count("historytable");
    QVERIFY(history > 0);
    folder.closeDb();
    const QByteArray sound = bytesOf(path);
    QVERIFY(test::crashMidTransaction(path));
    // The half-written file differs from the register as it stood before the transaction.
    QVERIFY(bytesOf(path) != sound);

    const auto errors = Repair::run(path);
    QVERIFY2(errors.empty(), qPrintable(describe(errors)));
    QVERIFY(!QFile::exists(path + "-journal"));
    store::Connection now = store::RegisterOpener::open(path);
    QCOMPARE(dump(now, "itemtable"), items);
    QCOMPARE(countIn(now, "historytable"), history);
    // The backup is of the rolled-back register, not of the half-written one.
    store::Connection backup =
        store::RegisterOpener::open(Repair::backupPath(path), store::Connection::Access::ReadOnly);
    QCOMPARE(dump(backup, "itemtable"), items);
}

void RepairTest::rowsThatBreakTheRulesAreLeftOut_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("change");  // sets fields of the table's first row
    QTest::newRow("empty item") << "itemtable"
                                << "item = ''";
    QTest::newRow("no date") << "ostreltable"
                             << "nextdate = 'notadate'";
    QTest::newRow("year one") << "ostreltable"
                              << "lastdate = '0001-01-01'";
    QTest::newRow("30 February") << "itemtable"
                                 << "datepurchased = '2026-02-30'";
    QTest::newRow("500 characters") << "itemtable"
                                    << "description = replace(hex(zeroblob(250)), '0', 'x')";
    QTest::newRow("control character") << "ostreltable"
                                       << "notes = 'a' || char(1) || 'b'";
    QTest::newRow("days as text") << "periodtable"
                                  << "days = 'seven'";
}

void RepairTest::rowsThatBreakTheRulesAreLeftOut() {
    QFETCH(QString, table);
    QFETCH(QString, change);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QString path = folder.databasePath();
    QMap<QString, QString> before;
    for (const auto& t : store::Schema::tables()) before[t.name] = dump(folder.db(), t.name);
    const int rows = folder.count(table);
    const qint64 first =
        folder.scalar(QString("select min(rowid) from %1").arg(table)).toLongLong();
    folder.closeDb();
    // Another program, told to ignore the rules.
    const auto wrote = test::sqliteTool(
        path, QString("pragma ignore_check_constraints = on; update %1 set %2 where rowid = %3")
                  .arg(table, change)
                  .arg(first));
    QVERIFY2(wrote.exitCode == 0, qPrintable(wrote.err));
    const QByteArray original = bytesOf(path);

    const auto errors = Repair::run(path);
    QCOMPARE(errors.size(), size_t(1));
    const QString text = errors.front().description;
    QCOMPARE(errors.front().number, store::errors::DatabaseDamaged);
    QVERIFY2(text.contains(QString("%1 %2 (1 broke the rules)").arg(table).arg(rows - 1)),
             qPrintable(text));
    QVERIFY2(text.contains("kept as ostrel.mdb.damaged"), qPrintable(text));
    QCOMPARE(bytesOf(path + ".damaged"), original);

    store::Connection now = store::RegisterOpener::open(path);
    auto check = now.prepare("pragma integrity_check");
    QVERIFY(check->step());
    QCOMPARE(check->value(0).toString(), QString("ok"));
    check.reset();
    QCOMPARE(countIn(now, table), rows - 1);
    for (const auto& t : store::Schema::tables()) {
        QString expected = before[t.name];
        if (t.name == table)
            expected.remove(QRegularExpression(QString("(?m)^%1\\|[^\\n]*\\n").arg(first)));
        // The audit trail holds the other program's change besides, one entry more, even where
        // the entry holds the control character the row was left out for: it tells what was done.
        if (t.name == store::AuditTables::trail()) {
            const QString trail = dump(now, t.name);
            QVERIFY(trail.startsWith(expected));
            QCOMPARE(trail.count('\n'), expected.count('\n') + 1);
            continue;
        }
        QCOMPARE(dump(now, t.name), expected);
    }
}

void RepairTest::rowsNoTreeReachesAreRecovered_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("actions");      // scheduled actions added to the demo register
    QTest::addColumn<QString>("deleted");  // rows deleted first, their pages left as they were
    QTest::newRow("items, root page zeroed") << "itemtable" << 0 << QString();
    QTest::newRow("actions, root page zeroed, with deleted pages on the free list")
        << "ostreltable" << 3000 << "rowid between 1000 and 2000";
}

// The root page of a table zeroed: its leaf pages are whole but no tree reaches them. Every row on
// them comes back, row numbers and all; the rows deleted before, whose pages went to the free
// list with their bytes as they were, stay deleted.
void RepairTest::rowsNoTreeReachesAreRecovered() {
    QFETCH(QString, table);
    QFETCH(int, actions);
    QFETCH(QString, deleted);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QString path = folder.databasePath();
    if (actions > 0) test::addActions(path, actions);
    if (!deleted.isEmpty()) {
        folder.exec("pragma secure_delete = 0");
        // With the triggers off: the audit trail's entries of the deletes would take the pages
        // the rows leave, which are to stay free with their bytes as they were.
        folder.db().file()->setTriggers(false);
        folder.exec(QString("delete from %1 where %2").arg(table, deleted));
        folder.db().file()->setTriggers(true);
        QVERIFY(folder.scalar("pragma freelist_count").toInt() > 2);
    }
    QMap<QString, QString> before;
    for (const auto& t : store::Schema::tables()) before[t.name] = dump(folder.db(), t.name);
    const int rows = folder.count(table);
    const int root =
        folder.scalar("select rootpage from sqlite_master where name = ?1", {table}).toInt();
    const int pageSize = folder.scalar("pragma page_size").toInt();
    folder.closeDb();
    QByteArray bytes = bytesOf(path);
    bytes.replace(qsizetype(root - 1) * pageSize, pageSize, QByteArray(pageSize, '\0'));
    writeBytes(path, bytes);

    const auto errors = Repair::run(path);
    QCOMPARE(errors.size(), size_t(1));
    const QString text = errors.front().description;
    QCOMPARE(errors.front().number, store::errors::DatabaseDamaged);
    QVERIFY2(text.contains(QString("%1 %2,").arg(table).arg(rows)) ||
                 text.contains(QString("%1 %2.").arg(table).arg(rows)),
             qPrintable(text));
    QCOMPARE(bytesOf(path + ".damaged"), bytes);
    store::Connection now = store::RegisterOpener::open(path);
    for (const auto& t : store::Schema::tables()) QCOMPARE(dump(now, t.name), before[t.name]);
}

void RepairTest::aRepairStopsWhenAsked_data() {
    QTest::addColumn<bool>("damaged");
    QTest::newRow("rebuilding a sound file") << false;
    QTest::newRow("salvaging a damaged file") << true;
}

// A repair told its steps and stopped from another thread's flag (here, once its check is done):
// one error says it was stopped, and the register is as it was with nothing beside it. Run again
// without a stop, its steps count up to their total.
void RepairTest::aRepairStopsWhenAsked() {
    QFETCH(bool, damaged);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QString path = folder.databasePath();
    test::addActions(path, 3000);
    folder.closeDb();
    store::RegisterOpener::open(path);  // the new rows' order keys, which any opening writes
    if (damaged) test::damage(path, test::Damage::OverwrittenPage);
    const QByteArray before = bytesOf(path);

    std::atomic<bool> stop{false};
    QList<int> steps;
    Repair::Progress progress;
    progress.stop = &stop;
    progress.step = [&](int done, int) {
        steps << done;
        if (done == 1) stop = true;
    };
    const auto stopped = Repair::run(path, progress);
    QCOMPARE(stopped.size(), size_t(1));
    QCOMPARE(stopped.front().description,
             QString("The repair of the database file %1 was stopped; the file was left as it was.")
                 .arg(path));
    QVERIFY(!stopped.front().recovered);
    QCOMPARE(steps.value(0), 1);
    QCOMPARE(bytesOf(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"ostrel.mdb"});

    QList<std::pair<int, int>> told;
    Repair::Progress watched;
    watched.step = [&](int done, int total) { told << std::pair(done, total); };
    const auto errors = Repair::run(path, watched);
    QCOMPARE(errors.size(), size_t(damaged ? 1 : 0));
    QVERIFY(!told.isEmpty());
    for (int i = 0; i < told.size(); ++i) QCOMPARE(told[i].first, i + 1);
    QCOMPARE(told.back().first, told.back().second);
}

QTEST_GUILESS_MAIN(RepairTest)
#include "tst_repair.moc"
