/*
 * Tests Repair::run on sound, damaged and busy database files. Each test starts from a demo
 * register in its own folder, brings the file into the state wanted, runs the repair and then
 * looks at both the returned errors and the file. A sound file must come back compacted with a
 * backup beside it. A damaged one must stay byte for byte as it was, and a busy one must keep its
 * free pages until the other connection lets go.
 */
#include <QtTest>

#include <QFile>
#include <QRandomGenerator>

#include "store/Connection.h"
#include "store/EngineError.h"
#include "store/ErrorNumbers.h"
#include "store/Repair.h"
#include "tests/support/TestFolder.h"

using namespace ostrel;
using store::Repair;

namespace {

// A file that cannot be opened gives the same empty array as a file without content.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because QVERIFY and QCOMPARE leave the function with a plain return. Truncate
// matters for the cases that write back fewer bytes than the file had.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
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
    void soundFileIsRebuiltAndBackedUp();
    void damagedFileIsReportedAndLeftAsItWas_data();
    void damagedFileIsReportedAndLeftAsItWas();
    void busyFileIsReportedNotRebuilt_data();
    void busyFileIsReportedNotRebuilt();
};

void RepairTest::soundFileIsRebuiltAndBackedUp() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const int items = folder.count("itemtable");
    // Free pages for the rebuild to reclaim; the kept rows keep their row ids (bookmarks).
    folder.exec("delete from historytable where rowid % 2 = 0");
    const QVariant freeBefore = folder.scalar("pragma freelist_count");
    QVERIFY(freeBefore.toInt() > 0);
    // The lambda ends the statement's life before the repair runs; a statement still being read
    // makes the repair report Locked, as the busy test shows.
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
    // Stepped to its end, this statement holds no read on the file, so it does not block the
    // second repair although it lives until the test returns.
    auto st = folder.db().prepare("select rowid from historytable order by rowid");
    while (st->step()) after << st->value(0).toString();
    QCOMPARE(after.join(','), rowids);

    const QString backup = Repair::backupPath(folder.databasePath());
    QVERIFY(QFile::exists(backup));
    store::Connection copy(backup, store::Connection::Access::ReadOnly);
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
    // Test data must have exactly the type of its column, so the error numbers are brought to int
    // before they are streamed in.
    const int damaged = store::errors::DatabaseDamaged;
    QTest::newRow("overwritten b-tree page") << "page" << damaged << "damaged: Page ";
    QTest::newRow("overwritten schema page") << "schema" << damaged << "malformed";
    QTest::newRow("truncated") << "truncate" << damaged << "malformed";
    QTest::newRow("random bytes") << "random" << int(store::errors::NotADatabase)
                                  << "not a database";
    // SQLite itself opens a file of zero bytes as a new, empty database, so this error does not
    // follow from merely opening it.
    QTest::newRow("empty file") << "empty" << int(store::errors::NotADatabase) << "not a database";
    QTest::newRow("missing") << "missing" << int(store::errors::FileNotFound) << "not found";
}

void RepairTest::damagedFileIsReportedAndLeftAsItWas() {
    QFETCH(QString, damage);
    QFETCH(int, number);
    QFETCH(QString, first);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QString path = folder.databasePath();
    const int pageSize = folder.scalar("pragma page_size").toInt();
    // Page size and root page are asked for while the file is still sound; afterwards the schema
    // may be unreadable.
    const int root =
        folder.scalar("select rootpage from sqlite_master where name = 'ostreltable'").toInt();
    QByteArray bytes = bytesOf(path);
    // With more than four pages, the truncated half still keeps at least two whole ones.
    QVERIFY(bytes.size() > 4 * pageSize);

    // SQLite counts pages from 1, so page 5 of 4096 bytes begins at byte 4 * 4096 = 16384.
    if (damage == "page") {
        // The b-tree page header and cell pointers of ostreltable's root page.
        for (int i = 0; i < 64; ++i) bytes[(root - 1) * pageSize + i] = char(0x5A + i);
    } else if (damage == "schema") {
        // The first 100 bytes are SQLite's file header. They stay, so the file is still recognised
        // as a database and reported as damaged, not as something else.
        for (int i = 100; i < pageSize; ++i) bytes[i] = char(0xFF);
    } else if (damage == "truncate") {
        // Rounds down to whole pages: 11 pages of 4096 bytes halve to 22528 bytes, which becomes 5
        // pages or 20480 bytes.
        bytes.truncate(bytes.size() / 2 / pageSize * pageSize);
    } else if (damage == "random") {
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator random(2024);
        for (auto& b : bytes) b = char(random.bounded(256));
    } else if (damage == "empty") {
        bytes.clear();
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
        // The repair must not create the file it failed to find.
        QVERIFY(!QFile::exists(path));
    } else {
        QCOMPARE(bytesOf(path), bytes);
    }
    // The folder is new, so a backup found here could only come from this failed run.
    QVERIFY(!QFile::exists(Repair::backupPath(path)));
}

void RepairTest::busyFileIsReportedNotRebuilt_data() {
    QTest::addColumn<bool>("writing");
    QTest::newRow("a reader mid-statement") << false;
    QTest::newRow("a writer mid-transaction") << true;
}

void RepairTest::busyFileIsReportedNotRebuilt() {
    QFETCH(bool, writing);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    folder.exec("delete from historytable");
    // A rebuild would bring this count to 0, so finding it unchanged later shows that none took
    // place.
    const int freePages = folder.scalar("pragma freelist_count").toInt();
    QVERIFY(freePages > 0);

    store::Connection other(folder.databasePath());
    // Declared outside the branch so that the half-read statement, and with it the read lock,
    // lasts through the repair.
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

    // Either hold must end before the last repair, which has to succeed on the same file. In the
    // writing case reading is null and the reset does nothing.
    if (writing) other.rollback();
    reading.reset();
    QCOMPARE(folder.scalar("pragma freelist_count").toInt(), freePages);
    QVERIFY(Repair::run(folder.databasePath()).empty());
}

QTEST_GUILESS_MAIN(RepairTest)
#include "tst_repair.moc"
