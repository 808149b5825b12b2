// Files kept in the register: streamed in and out unchanged with their SHA-256, refused whole
// when they can't be read, reported when their bytes were damaged, and never half stored.

#include <QtTest>

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "store/attachments/AttachmentErrors.h"
#include "store/attachments/AttachmentStore.h"
#include "store/layout/RegisterOpener.h"
#include "store/repair/RegisterBackup.h"
#include "store/repair/Repair.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"
#include "tests/support/registers/TraceabilityRows.h"

using namespace ostrel;
using store::AttachmentStore;

namespace {

// A fixed time, so that the stored text can be compared exactly as "2000-03-15T10:30:05".
const QDateTime When(QDate(2000, 3, 15), QTime(10, 30, 5));

// A file of `size` bytes of a pattern that no two chunks share.
QString writeFile(const QString& path, qint64 size) {
    // Written in blocks of 64 KiB, so large files don't have to be held in memory. A size of 0
    // skips the loop and leaves an empty file.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("can't write %s", qPrintable(path));
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (qint64 written = 0, n = 0; written < size; ++n) {
        // The block number n shifts the pattern: byte 0 is 0 in the first block and 7 in the
        // second. Neighbouring blocks therefore differ, and swapped or repeated pieces would
        // change the hash.
        for (qsizetype i = 0; i < block.size(); ++i) block[i] = char((i * 31 + n * 7) & 0xff);
        // Cuts the last block to what is left, so a size of 17 writes 17 bytes and not a whole
        // block.
        const qint64 part = std::min<qint64>(block.size(), size - written);
        f.write(block.constData(), part);
        written += part;
    }
    return path;
}

QByteArray sha256Of(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the device to its end in pieces, which gives a hash worked out independently of the
    // store's own.
    hash.addData(&f);
    return hash.result().toHex();
}

// Turns a refusal into its number so that it can be compared. 0 means that nothing was thrown, and
// exceptions of other types pass through and fail the test.
int expectRefusal(const std::function<void()>& attach) {
    try {
        attach();
    } catch (const store::AttachmentError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

// Each test makes its own TestFolder with a fresh register, adds files through AttachmentStore,
// and then looks at both the store's answers and the tables underneath. The later tests damage,
// copy or interrupt the register and check with isSound() that whole attachments are told from
// broken ones.
class AttachmentStoreTest : public QObject {
    Q_OBJECT

private slots:
    void storedAndSavedOutUnchanged_data();
    void storedAndSavedOutUnchanged();
    void refusedFilesStoreNothing();
    void damagedBytesAreReported();
    void backupKeepsEverySha256();
    void repairNamesWhatItCouldNotSalvage();
    void killedWhileAttachingLeavesNoneOrAll();
};

// The sizes sit at the edges of the chunking: no bytes, part of a chunk, exactly one chunk, and
// three full chunks followed by one of 5 bytes.
void AttachmentStoreTest::storedAndSavedOutUnchanged_data() {
    QTest::addColumn<qint64>("size");
    QTest::newRow("empty") << qint64(0);
    QTest::newRow("a few bytes") << qint64(17);
    QTest::newRow("one whole chunk") << AttachmentStore::ChunkBytes;
    QTest::newRow("three chunks and a bit") << 3 * AttachmentStore::ChunkBytes + 5;
}

void AttachmentStoreTest::storedAndSavedOutUnchanged() {
    QFETCH(qint64, size);
    test::TestFolder folder;
    test::TraceabilityRows rows(folder.db());
    const qint64 item = rows.item("STD-1");
    const qint64 history = rows.history("STD-1", "2000-03-01");
    const QString file = writeFile(folder.path() + "/Certificate 1.pdf", size);
    // A history number of 0 attaches the file to the item itself. The second call stores the same
    // file for a history row, so the two lists can be told apart.
    const qint64 own = AttachmentStore::add(folder.db(), item, 0, file, "jones", When);
    const qint64 ofRow = AttachmentStore::add(folder.db(), item, history, file, "smith", When);

    const store::AttachmentInfo info = AttachmentStore::info(folder.db(), own);
    QCOMPARE(info.name, QString("Certificate 1.pdf"));
    QCOMPARE(info.size, size);
    QCOMPARE(info.sha256, QString::fromLatin1(sha256Of(file)));
    QCOMPARE(info.addedAt, QString("2000-03-15T10:30:05"));
    QCOMPARE(info.addedBy, QString("jones"));
    QCOMPARE(info.historyId, qint64(0));
    // No chunk may exceed ChunkBytes, and a smaller file makes a chunk of its own size: 17 bytes
    // give 17. For the empty file the result reads as 0, whether there is no chunk or an empty
    // one.
    QCOMPARE(folder.scalar("SELECT max(length(bytes)) FROM attachmentchunks").toLongLong(),
             std::min(size, AttachmentStore::ChunkBytes));
    // The item lists its own, the history row its own.
    QCOMPARE(AttachmentStore::ofItem(folder.db(), item).size(), size_t(1));
    const auto withRow = AttachmentStore::ofHistory(folder.db(), history);
    QCOMPARE(withRow.size(), size_t(1));
    QCOMPARE(withRow[0].id, ofRow);
    QCOMPARE(withRow[0].historyId, history);

    const QString out = folder.path() + "/saved.pdf";
    AttachmentStore::saveAs(folder.db(), ofRow, out);
    QCOMPARE(sha256Of(out), sha256Of(file));
    QCOMPARE(QFileInfo(out).size(), size);
    QVERIFY(AttachmentStore::damaged(folder.db()).empty());
    // Taking the item away takes its attachments and their bytes.
    folder.exec("DELETE FROM itemtable WHERE id = ?", {item});
    // Both counts matter: an attachment row could be gone while its chunks still took up space in
    // the register.
    QCOMPARE(folder.count("attachments"), 0);
    QCOMPARE(folder.count("attachmentchunks"), 0);
}

void AttachmentStoreTest::refusedFilesStoreNothing() {
    test::TestFolder folder;
    test::TraceabilityRows rows(folder.db());
    const qint64 item = rows.item("STD-1");
    const QString big = folder.path() + "/big.bin";
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte past the limit, the smallest size that must be refused.
        QVERIFY(f.resize(AttachmentStore::MaxBytes + 1));  // sparse: no 50 MB written
    }
    const QString unreadable = writeFile(folder.path() + "/locked.bin", 10);
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
    // Root can open a file that has no permissions at all. In that case the unreadable file would
    // be accepted, so its case is left out below.
    const bool asRoot = QFile(unreadable).open(QIODevice::ReadOnly);
    struct Case {
        QString path;
        int number;
    };
    // The second case is the folder itself, a path that exists but can't be read as a file.
    std::vector<Case> cases{{folder.path() + "/missing.pdf", store::attachmentErrors::Unreadable},
                            {folder.path(), store::attachmentErrors::Unreadable},
                            {big, store::attachmentErrors::TooLarge}};
    if (!asRoot) cases.push_back({unreadable, store::attachmentErrors::Unreadable});
    for (const Case& c : cases) {
        QCOMPARE(expectRefusal(
                     [&] { AttachmentStore::add(folder.db(), item, 0, c.path, "jones", When); }),
                 c.number);
        // Checked after every case, so a refusal that left something behind is caught at the file
        // that caused it.
        QCOMPARE(folder.count("attachments"), 0);
        QCOMPARE(folder.count("attachmentchunks"), 0);
    }
    // A history row of no such number: the file's rule refuses it and nothing stays.
    const QString small = writeFile(folder.path() + "/small.bin", 10);
    // The refusal comes from the database and not from reading the file, hence EngineError and not
    // AttachmentError. The file itself is fine, so only the history number can be the cause.
    QVERIFY_THROWS_EXCEPTION(store::EngineError,
                             AttachmentStore::add(folder.db(), item, 999, small, "jones", When));
    QCOMPARE(folder.count("attachments"), 0);
}

void AttachmentStoreTest::damagedBytesAreReported() {
    test::TestFolder folder;
    test::TraceabilityRows rows(folder.db());
    const qint64 item = rows.item("STD-1");
    const QString file = writeFile(folder.path() + "/cert.pdf", 2 * AttachmentStore::ChunkBytes);
    const qint64 sound = AttachmentStore::add(folder.db(), item, 0, file, "jones", When);
    // The same file is stored twice, so the two attachments differ only in the damage done next.
    const qint64 hit = AttachmentStore::add(folder.db(), item, 0, file, "jones", When);
    // One byte of the second attachment's second chunk changes under the program.
    const QByteArray changed(16, 'x');
    // The update replaces the second chunk, seq 1 counting from 0, with 16 bytes. Size and content
    // then no longer match the SHA-256 recorded when the file was added.
    folder.exec("UPDATE attachmentchunks SET bytes = ? WHERE attachmentid = ? AND seq = 1",
                {changed, hit});
    QVERIFY(AttachmentStore::isSound(folder.db(), sound));
    QVERIFY(!AttachmentStore::isSound(folder.db(), hit));
    const QString out = folder.path() + "/out.pdf";
    QCOMPARE(expectRefusal([&] { AttachmentStore::saveAs(folder.db(), hit, out); }),
             store::attachmentErrors::Damaged);
    QVERIFY(!QFileInfo::exists(out));  // nothing is saved out as if it were sound
    const auto damaged = AttachmentStore::damaged(folder.db());
    QCOMPARE(damaged.size(), size_t(1));
    QCOMPARE(damaged[0].id, hit);
    // Repair reports it by name.
    folder.closeDb();
    // Repair is given the path and works on the register itself, so the test's own connection is
    // closed first.
    const auto findings = store::Repair::run(folder.databasePath());
    QCOMPARE(findings.size(), size_t(1));
    QCOMPARE(findings[0].number, store::attachmentErrors::Damaged);
    QVERIFY2(
        findings[0].description.contains("cert.pdf") && findings[0].description.contains("STD-1"),
        qPrintable(findings[0].description));
}

void AttachmentStoreTest::backupKeepsEverySha256() {
    OSTREL_FILE_ONLY();  // a server's register is backed up with its own tools
    test::TestFolder folder;
    test::TraceabilityRows rows(folder.db());
    const qint64 item = rows.item("STD-1");
    // One file smaller than a chunk and one that needs three, so the copy is tested with chunks
    // both single and in sequence.
    for (qint64 size : {qint64(5), 2 * AttachmentStore::ChunkBytes + 3})
        AttachmentStore::add(folder.db(), item, 0,
                             writeFile(folder.path() + QString("/f%1").arg(size), size), "jones",
                             When);
    const QString copy = folder.path() + "/backup.mdb";
    store::RegisterBackup::write(folder.databasePath(), copy);
    store::Connection backup = store::RegisterOpener::open(copy);
    const auto inBackup = AttachmentStore::ofItem(backup, item);
    QCOMPARE(inBackup.size(), size_t(2));
    // Two separate checks: isSound() compares the copied bytes with the hash stored in the copy,
    // and the comparison after it shows that this hash is the original's. Looking both up by one
    // id also requires the backup to keep the ids.
    for (const auto& a : inBackup) {
        QVERIFY(AttachmentStore::isSound(backup, a.id));
        QCOMPARE(a.sha256, AttachmentStore::info(folder.db(), a.id).sha256);
    }
}

// A page of an attachment's bytes is overwritten in the file: Repair salvages the register and
// names the attachment whose bytes it lost; the sound one comes through whole.
void AttachmentStoreTest::repairNamesWhatItCouldNotSalvage() {
    // The test overwrites a page in the register's file, so it only makes sense where the register
    // is a file.
    OSTREL_FILE_ONLY();
    test::TestFolder folder;
    test::TraceabilityRows rows(folder.db());
    const qint64 item = rows.item("STD-1");
    // A hundred bytes fit inside an ordinary page and need no overflow page, so the damage done
    // below can only fall on the larger file.
    const QString small = writeFile(folder.path() + "/note.txt", 100);
    AttachmentStore::add(folder.db(), item, 0, small, "jones", When);
    AttachmentStore::add(folder.db(), item, 0,
                         writeFile(folder.path() + "/scan.pdf", 3 * AttachmentStore::ChunkBytes),
                         "jones", When);
    // Closed before the file is read by the tool and changed by hand, so that no open connection
    // works on it at the same time.
    folder.closeDb();
    // An overflow page halfway through the larger file's bytes.
    const test::SqliteToolRun pages = test::sqliteTool(
        folder.databasePath(),
        QString("SELECT pageno FROM dbstat WHERE name = 'attachmentchunks' AND pagetype = "
                "'overflow' ORDER BY pageno LIMIT 1 OFFSET %1;")
            .arg(3 * AttachmentStore::ChunkBytes / 4096 / 2));
    const qint64 page = pages.out.trimmed().toLongLong();
    // Text that isn't a number converts to 0, so an error from the tool or an empty answer stops
    // the test here with the output shown.
    QVERIFY2(page > 0, qPrintable(pages.out));
    {
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1, so page 10 starts at byte 9 * 4096 = 36864. Without the
        // subtraction the page after it would be hit.
        QVERIFY(file.seek((page - 1) * 4096));
        file.write(QByteArray(4096, '\xff'));
    }
    // Runs after the block above has closed the file, so the overwritten page has been flushed to
    // it.
    const auto findings = store::Repair::run(folder.databasePath());
    // Repair must report something besides the lost attachment, and the attachment must come last
    // in the list.
    QVERIFY(findings.size() >= 2);
    QCOMPARE(findings.back().number, store::attachmentErrors::Damaged);
    QVERIFY2(findings.back().description.contains("scan.pdf"),
             qPrintable(findings.back().description));
    store::Connection db = store::RegisterOpener::open(folder.databasePath());
    // Only the small file has to be sound. The damaged one may still be listed, so it is passed
    // over.
    for (const auto& a : AttachmentStore::ofItem(db, item))
        if (a.name == "note.txt") QVERIFY(AttachmentStore::isSound(db, a.id));
}

// A second copy of this program attaches a file again and again until it is killed; the register
// then holds only whole attachments.
void AttachmentStoreTest::killedWhileAttachingLeavesNoneOrAll() {
    test::TestFolder folder;
    test::TraceabilityRows rows(folder.db());
    const qint64 item = rows.item("STD-1");
    // Eight chunks make each attachment a longer piece of work, so a kill is more likely to land
    // in the middle of one.
    const QString file = writeFile(folder.path() + "/big.pdf", 8 * AttachmentStore::ChunkBytes);
    folder.closeDb();
    for (int round = 0; round < 3; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Path, file and item number go to the child in one variable, separated by line breaks,
        // and attachUntilKilled() splits them in that order.
        env.insert("OSTREL_ATTACH_CHILD",
                   folder.databasePath() + '\n' + file + '\n' + QString::number(item));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        // Waits for the child's "attaching" line, so the delay counts from when it has opened the
        // register and not from the start of the process.
        QVERIFY(child.waitForReadyRead(20000));  // it has begun
        // The kill comes after 150, 320 and 490 ms in the three rounds, to catch the child at
        // different moments. SIGKILL can't be handled, so the child gets no chance to tidy up.
        QTest::qWait(150 + round * 170);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        store::Connection db = store::RegisterOpener::open(folder.databasePath());
        const auto all = AttachmentStore::ofItem(db, item);
        for (const auto& a : all) QVERIFY(AttachmentStore::isSound(db, a.id));
        // The number of rows deleted is the number of chunks with no attachment. It must be 0:
        // none may stay behind from an attachment cut short.
        QCOMPARE(db.execute("DELETE FROM attachmentchunks WHERE attachmentid NOT IN (SELECT id "
                            "FROM attachments)"),
                 0);
    }
}

namespace {

// The second copy: attaches until it is killed.
int attachUntilKilled(const QString& what) {
    const QStringList parts = what.split('\n');
    store::Connection db = store::RegisterOpener::open(parts[0]);
    std::fputs("attaching\n", stdout);
    // Output to a pipe is buffered, so without the flush the parent would not see the line and its
    // wait would run out.
    std::fflush(stdout);
    // Has no way out of its own: it ends by the parent's kill, or by an exception that nothing
    // here catches.
    for (;;) AttachmentStore::add(db, parts[2].toLongLong(), 0, parts[1], "child", When);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Decided before any test runs. Otherwise the child would run the whole set of tests and start
    // children of its own, which is why this file has its own main().
    if (qEnvironmentVariableIsSet("OSTREL_ATTACH_CHILD"))
        return attachUntilKilled(qEnvironmentVariable("OSTREL_ATTACH_CHILD"));
    AttachmentStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_attachmentstore.moc"
