// The handle on the database file after faults of the file: it follows the file when the fault
// clears (no restart, no closing of forms), and each fault has its own text.
#include <QtTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <optional>

#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/engine/FileCheckScope.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/layout/RowKeys.h"
#include "store/records/DataControl.h"
#include "store/records/SharedConnection.h"
#include "store/repair/Repair.h"
#include "tests/support/registers/DamagedFile.h"
#include "tests/support/registers/EngineErrors.h"
#include "tests/support/registers/ReadOnlyPath.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::DataControl;
using store::EngineError;
namespace errors = store::errors;
using test::setReadOnly;

namespace {

// The text of the error fn throws; empty when it throws none.
template <typename Fn>
QString textOf(Fn&& fn) {
    // The number goes before the text, so one string holds both, as in "3265 There is no field
    // ...". An exception of another type isn't caught here and fails the test that called.
    try {
        fn();
    } catch (const EngineError& e) {
        return QString::number(e.number()) + " " + e.text();
    }
    return QString();
}

// ReadOnlyAtOpen is set before the controls open the file; the other faults a test row names come
// after they have read it.
enum class Fault { ReadOnlyAtOpen, ReadOnlyWhileOpen, ReadOnlyFolder, Deleted, RenamedOver };

}  // namespace

// QFETCH and addColumn keep the value in a QVariant, which needs the type declared. The macro must
// stand outside the unnamed namespace, after the enum.
Q_DECLARE_METATYPE(Fault)

class TestConnection : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestFolder> folder;

    // Opens the table in the order of groupindex, so what walk() returns is sorted by name
    // whatever the order of writing.
    std::unique_ptr<DataControl> groups() {
        auto c = std::make_unique<DataControl>("Data1");
        c->setDatabaseName(folder->databasePath());
        c->setRecordSource("grouptable");
        c->setIndex("groupindex");
        c->refresh();
        return c;
    }
    // An error can come from any of the three steps. The control may then still hold the unsaved
    // row, so a caller that goes on using it cancels the update first.
    void addGroup(DataControl& c, const QString& name) {
        c.addNew();
        c.setField("group", name);
        c.update();
    }
    // Moves the control's own position and leaves it past the last row.
    static QStringList walk(DataControl& c) {
        QStringList seen;
        for (c.moveFirst(); !c.eof(); c.moveNext()) seen << c.field("group").toString();
        return seen;
    }
    // A second register with other groups, beside the first.
    QString otherRegister(const QStringList& names) {
        // It lies in the same folder because rename() can't move a file from one file system to
        // another.
        const QString other = folder->path() + "/other.mdb";
        store::DatabaseFile::create(other);
        store::Connection db = store::RegisterOpener::open(other);
        for (const QString& n : names)
            db.execute("insert into grouptable (\"group\") values (?)", {n});
        // The rows went in by plain SQL, so the order keys that groupindex sorts by are filled in
        // here. The connection then closes on return, before a test moves or copies the file.
        store::RowKeys::fillLacking(db);
        return other;
    }

private slots:
    // What these tests try is the file's own: its bytes, its folder, its locks, SQLite itself.
    void initTestCase() { OSTREL_FILE_ONLY(); }
    void init() {
        // Each test starts from a new register with the one group Lathe. The folder's own handle
        // is closed again, so the handles a test opens are its own.
        folder = std::make_unique<test::TestFolder>();
        folder->exec("insert into grouptable (\"group\") values ('Lathe')");
        folder->closeDb();
    }
    void cleanup() {
        // Runs after a failed or skipped test too. Write permission comes back before the folder
        // is deleted, since files in a read-only folder can't be removed.
        setReadOnly(folder->databasePath(), false);
        setReadOnly(folder->path(), false);
        folder.reset();
    }

    void faultClearsAndTheFormGoesOn_data();
    void faultClearsAndTheFormGoesOn();
    void fileRenamedOverIsFollowed_data();
    void fileRenamedOverIsFollowed();
    void readInProgressFinishesOnItsFile();
    void fileChangedInAnActionIsFoundAfterIt_data();
    void fileChangedInAnActionIsFoundAfterIt();
    void backupOnAFullDisk();
    void fieldTheFileDoesNotHave();
};

void TestConnection::faultClearsAndTheFormGoesOn_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("file read-only when the form opened")
        << Fault::ReadOnlyAtOpen << int(errors::ReadOnly) << "ostrel.mdb is read-only.";
    QTest::newRow("file made read-only while open")
        << Fault::ReadOnlyWhileOpen << int(errors::ReadOnly) << "ostrel.mdb is read-only.";
    // The test compares the end of the message, so this text can begin in the middle of the
    // sentence and leave out the folder's path, which differs from run to run.
    QTest::newRow("folder read-only")
        << Fault::ReadOnlyFolder << int(errors::ReadOnly)
        << "is read-only: changes to the database file ostrel.mdb can't be saved there.";
    QTest::newRow("file deleted, then put back")
        << Fault::Deleted << int(errors::FileNotFound)
        << "ostrel.mdb was deleted or moved while it was open.";
}

void TestConnection::faultClearsAndTheFormGoesOn() {
    QFETCH(Fault, fault);
    QFETCH(int, number);
    QFETCH(QString, text);
    const QString path = folder->databasePath();
    // Read while the file still exists: the row that deletes it writes these bytes back later.
    const QByteArray bytes = test::bytesOf(path);
    if (fault == Fault::ReadOnlyAtOpen && !setReadOnly(path, true))
        QSKIP("this file system can't make a file read-only for root");
    auto c = groups();
    auto other = groups();  // a second control of the window, on the same handle
    // Reading has to work even in the row where the file was read-only before the controls opened
    // it.
    QCOMPARE(walk(*c), QStringList({"Lathe"}));
    switch (fault) {
        case Fault::ReadOnlyWhileOpen:
            if (!setReadOnly(path, true))
                QSKIP("this file system can't make a file read-only for root");
            break;
        case Fault::ReadOnlyFolder:
            if (!setReadOnly(folder->path(), true))
                QSKIP("this file system can't make a folder read-only for root");
            break;
        case Fault::Deleted:
            QVERIFY(QFile::remove(path));
            break;
        // ReadOnlyAtOpen has nothing left to do here, as it was set before the controls were made.
        default:
            break;
    }
    const QString said = textOf([&] { addGroup(*c, "Micrometer"); });
    // The space after the number makes the whole number count: without it an expected 32 would
    // also match a message that starts with 3265.
    QVERIFY2(said.startsWith(QString::number(number) + " ") && said.endsWith(text),
             qPrintable(said));
    // Drops the new row the failed write left pending, so that the second addGroup() starts from a
    // clean state on the same control.
    c->cancelUpdate();
    if (fault == Fault::Deleted)  // reads say so too, and never show the old file's rows
        QCOMPARE(test::errorOf([&] { other->refresh(); }), errors::FileNotFound);

    // The fault clears: the same forms, still open, write and read again.
    setReadOnly(path, false);
    // Both permissions are restored whichever fault was set; where nothing was changed this has no
    // effect.
    setReadOnly(folder->path(), false);
    // The file put back is a new one under the old name. A handle that stayed on the deleted file
    // would write rows nobody finds at this path.
    if (fault == Fault::Deleted) QVERIFY(test::writeBytes(path, bytes));
    addGroup(*c, "Micrometer");
    other->refresh();
    QCOMPARE(walk(*other), QStringList({"Lathe", "Micrometer"}));
    // A new handle reads what really is at the path. Two rows are Lathe and one Micrometer: the
    // failed attempt left nothing behind, and the second one reached this file.
    store::Connection check = store::RegisterOpener::open(path);
    auto st = check.prepare("select count(*) from grouptable");
    QVERIFY(st->step());
    QCOMPARE(st->int64(0), qint64(2));
}

void TestConnection::fileRenamedOverIsFollowed_data() {
    QTest::addColumn<bool>("inPlace");
    // A rename puts a different file under the name, while a copy in place changes the content
    // under a handle that still has the same file open. Each must be noticed.
    QTest::newRow("renamed over") << false;
    QTest::newRow("copied over in place") << true;
}

void TestConnection::fileRenamedOverIsFollowed() {
    QFETCH(bool, inPlace);
    const QString path = folder->databasePath();
    auto c = groups();
    QCOMPARE(walk(*c), QStringList({"Lathe"}));
    const QString other = otherRegister({"Oscilloscope", "Balance"});
    if (inPlace)
        QVERIFY(test::writeBytes(path, test::bytesOf(other)));
    else
        QVERIFY(::rename(QFile::encodeName(other).constData(),
                         QFile::encodeName(path).constData()) == 0);
    c->refresh();
    QCOMPARE(walk(*c), QStringList({"Balance", "Oscilloscope"}));
    // Writing is the harder half: pages remembered from the first file, mixed into the second,
    // would damage it. The integrity check below would show that.
    addGroup(*c, "Caliper");
    QCOMPARE(walk(*c), QStringList({"Balance", "Caliper", "Oscilloscope"}));
    store::Connection check = store::RegisterOpener::open(path);
    auto st = check.prepare("pragma integrity_check");
    QVERIFY(st->step());
    QCOMPARE(st->value(0).toString(), QString("ok"));
    // Here the names come as written, not by groupindex: two arrived with the other file, Caliper
    // was added through the control opened before the change, and Lathe is gone.
    auto names = check.prepare("select group_concat(\"group\", ',') from grouptable");
    QVERIFY(names->step());
    QCOMPARE(names->value(0).toString(), QString("Oscilloscope,Balance,Caliper"));
}

void TestConnection::readInProgressFinishesOnItsFile() {
    // A statement in the middle of its rows keeps its file; the next one moves to the new file.
    const QString path = folder->databasePath();
    auto handle = store::SharedConnection::open(path).connection;
    handle->execute("insert into grouptable (\"group\") values ('Micrometer')");
    auto reading = handle->prepare("select \"group\" from grouptable order by rowid");
    // Stops on Lathe with Micrometer still to come, so this statement is unfinished when the file
    // is replaced.
    QVERIFY(reading->step());
    const QString other = otherRegister({"Oscilloscope"});
    QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) ==
            0);
    auto count = handle->prepare("select count(*) from grouptable");
    QVERIFY(count->step());
    QCOMPARE(count->int64(0), qint64(2));  // still the first file
    QVERIFY(reading->step());
    QCOMPARE(reading->value(0).toString(), QString("Micrometer"));
    // The step that finds no further row ends this read, which until now held the handle on the
    // first file.
    QVERIFY(!reading->step());
    // The count still stands on its row and must be reset before it can run again. The same
    // prepared statement then answers from the new file: 1, for Oscilloscope, where it said 2
    // before.
    count->reset();
    QVERIFY(count->step());
    QCOMPARE(count->int64(0), qint64(1));
}

void TestConnection::fileChangedInAnActionIsFoundAfterIt_data() {
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("waits");  // the action waits in an event loop (a box), then goes on
    QTest::newRow("renamed over, the next action") << false << false;
    QTest::newRow("renamed over, after a box") << false << true;
    QTest::newRow("deleted, the next action") << true << false;
    QTest::newRow("deleted, after a box") << true << true;
}

void TestConnection::fileChangedInAnActionIsFoundAfterIt() {
    // One user action checks its file once: what it reads is of one file. A file replaced or
    // removed meanwhile is found before the next action's first statement, or after the
    // action waited in an event loop.
    QFETCH(bool, deleted);
    QFETCH(bool, waits);
    const QString path = folder->databasePath();
    auto c = groups();
    // Held in an optional so that the test can end the action and begin another at a point it
    // chooses. It begins before the first read, so that read belongs to the action.
    std::optional<store::FileCheckScope> action(std::in_place);
    QCOMPARE(walk(*c), QStringList({"Lathe"}));
    const QString other = otherRegister({"Oscilloscope"});
    if (deleted)
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(::rename(QFile::encodeName(other).constData(),
                         QFile::encodeName(path).constData()) == 0);
    // The old rows can still be read because Linux keeps a removed or replaced file for as long as
    // a handle has it open.
    c->refresh();
    QCOMPARE(walk(*c), QStringList({"Lathe"}));
    if (waits) {
        QEventLoop box;
        // Queued before exec(), the timer ends the loop on its first pass. The action's scope
        // stays open throughout, so it is the event loop alone that brings the new check.
        QTimer::singleShot(0, &box, &QEventLoop::quit);
        box.exec();
    } else {
        // Ending the scope and beginning a new one stands for the user's next action.
        action.reset();
        action.emplace();
    }
    if (deleted) {
        QCOMPARE(test::errorOf([&] { c->refresh(); }), errors::FileNotFound);
        return;
    }
    c->refresh();
    QCOMPARE(walk(*c), QStringList({"Oscilloscope"}));
}

void TestConnection::backupOnAFullDisk() {
    // The register on a small disk of its own with no room for the backup repair writes first.
    folder.reset();
    folder = std::make_unique<test::TestFolder>(test::TestFolder::Contents::Demo);
    const QByteArray bytes = test::bytesOf(folder->databasePath());
    folder->closeDb();
    const QString disk = folder->path() + "/disk";
    QVERIFY(QDir(folder->path()).mkdir("disk"));
    // Room for the register plus 16 KiB. A register of 200 KiB, say, would get a disk of 216 KiB,
    // and its backup of 200 KiB would find 16 KiB free.
    const QByteArray options = "size=" + QByteArray::number(bytes.size() + 16 * 1024);
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, options.constData()) != 0)
        QSKIP("mounting a small disk needs root");
    const QString path = disk + "/ostrel.mdb";
    // The result is kept and checked after the unmount. A failing QVERIFY returns at once, which
    // would leave the disk mounted inside the test folder.
    const bool written = test::writeBytes(path, bytes);
    const auto found = store::Repair::run(path);
    const QByteArray after = test::bytesOf(path);
    const QStringList files = QDir(disk).entryList(QDir::Files);
    ::umount(QFile::encodeName(disk).constData());
    QVERIFY(written);
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found.front().number, errors::DiskFull);
    QCOMPARE(found.front().description, QString("The disk is full: there is no room to write %1.")
                                            .arg(store::Repair::backupPath(path)));
    // Without a backup repair must not touch the register, so its bytes are the same, and no
    // partly written backup is left beside it.
    QCOMPARE(after, bytes);
    QCOMPARE(files, QStringList({"ostrel.mdb"}));
}

void TestConnection::fieldTheFileDoesNotHave() {
    // Another program rebuilds the history without its item field while the file is open here
    // (a file that lacks it when opened is refused by the layout check).
    const QString path = folder->databasePath();
    store::Connection db = store::RegisterOpener::open(path);
    // The same insert succeeds while the field exists, so the error at the end comes from the
    // change made in between.
    db.execute("insert into historytable (item, actionreqd) values (?, ?)", {"EQ-1", "Calibrate"});
    {
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE,
                                 nullptr),
                 SQLITE_OK);
        // SQLite refuses to drop a column that an index or a trigger uses, so those go first.
        QCOMPARE(sqlite3_exec(other,
                              "DROP INDEX historytable_itemindex; "
                              "DROP TRIGGER historytable_stalekeys; "
                              "DROP TRIGGER historytable_auditinsert; "
                              "DROP TRIGGER historytable_auditupdate; "
                              "DROP TRIGGER historytable_auditrekey; "
                              "DROP TRIGGER historytable_auditdelete; "
                              "DROP TRIGGER historytable_keptdone; "
                              "ALTER TABLE historytable DROP COLUMN item",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close_v2(other);
    }
    // The handle was opened before the change and must notice it by itself. The expected text is
    // the program's own message with its number in front, as textOf() builds it.
    QCOMPARE(textOf([&] {
                 db.execute("insert into historytable (item, actionreqd) values (?, ?)",
                            {"EQ-1", "Calibrate"});
             }),
             QString("3265 There is no field 'item' in the table 'historytable'."));
}

// No window is needed: a QCoreApplication is enough for the event loop and the timer used above.
QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
