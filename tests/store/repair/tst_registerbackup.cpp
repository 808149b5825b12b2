// The backup copy of a register: taken while another handle writes, it holds the register as it
// stood between two of that handle's transactions, opens as a register and passes the engine's
// integrity check; an existing file is never overwritten.

#include <QFile>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/repair/RegisterBackup.h"
#include "tests/support/registers/DamagedFile.h"
#include "tests/support/registers/FileBytes.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::Connection;
using store::RegisterBackup;
using store::RegisterOpener;
using test::TestFolder;

namespace {

constexpr int RowsPerTransaction = 50;

QVariant scalarOf(Connection& db, const QString& sql) {
    auto st = db.prepare(sql);
    return st->step() ? st->value(0) : QVariant();
}

// Another program's handle that appends history rows in transactions of RowsPerTransaction rows
// until it is stopped; each transaction also moves one scheduled action's date.
class Writer {
public:
    explicit Writer(const QString& path) : path_(path) {
        thread_ = std::thread([this] { run(); });
    }
    ~Writer() { stop(); }
    void stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int committed() const { return committed_; }
    QString failure() const { return failure_; }

private:
    void run() {
        try {
            Connection db = RegisterOpener::open(path_);
            int n = 0;
            while (!stopping_) {
                db.transaction([&] {
                    for (int i = 0; i < RowsPerTransaction; ++i, ++n)
                        db.execute(QStringLiteral("insert into historytable (item, actionreqd, "
                                                  "date, results) values (?, 'Calibrate', ?, ?)"),
                                   {QStringLiteral("GAUGE-%1").arg(n % 97), "2024-02-29",
                                    QString(60, QChar('x'))});
                    db.execute(QStringLiteral("update ostreltable set notes = ?"),
                               {QString::number(n)});
                });
                ++committed_;
                // A busy program, not a flood: the next write follows at once, give or take.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        } catch (const store::EngineError& e) {
            failure_ = e.text();
        }
    }

    QString path_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> committed_{0};
    QString failure_;
};

}  // namespace

class TestRegisterBackup : public QObject {
    Q_OBJECT

private slots:
    // What these tests try is the file's own: its bytes, its folder, its locks, SQLite itself.
    void initTestCase() { OSTREL_FILE_ONLY(); }
    void copiesWhileAnotherHandleWrites() {
        TestFolder folder(TestFolder::Contents::Demo);
        const int demoHistory = folder.count("historytable");
        folder.exec("update ostreltable set notes = ''");
        Writer writer(folder.databasePath());
        QTRY_VERIFY_WITH_TIMEOUT(writer.committed() >= 3, 10000);

        int previous = -1;
        for (int copy = 0; copy < 5; ++copy) {
            const QString target = folder.path() + QStringLiteral("/copy%1.mdb").arg(copy);
            try {
                RegisterBackup::write(folder.databasePath(), target);
            } catch (const store::EngineError& e) {
                QFAIL(qPrintable(e.text()));
            }
            Connection copyDb =
                RegisterOpener::open(target, Connection::Access::ReadOnly);  // opens as a register
            QCOMPARE(scalarOf(copyDb, "PRAGMA integrity_check").toString(), QString("ok"));
            const int added =
                scalarOf(copyDb, "select count(*) from historytable").toInt() - demoHistory;
            // Whole transactions only, and the scheduled actions' notes from the same moment.
            QCOMPARE(added % RowsPerTransaction, 0);
            const QString notes =
                scalarOf(copyDb, "select min(notes) || '/' || max(notes) from ostreltable")
                    .toString();
            const QString last = added == 0 ? QString() : QString::number(added);
            QCOMPARE(notes, last + '/' + last);
            QVERIFY(added >= previous);
            previous = added;
        }
        writer.stop();
        QVERIFY2(writer.failure().isEmpty(), qPrintable(writer.failure()));
        QVERIFY(writer.committed() > 3);
    }

    // After a crash the journal beside the register undoes the cut-off change: the backup is of
    // the register as it stood before it, and the register itself is rolled back as any opening
    // would.
    void copiesTheRegisterAsItStoodBeforeACrash() {
        TestFolder folder(TestFolder::Contents::Demo);
        const QString path = folder.databasePath();
        const int history = folder.count("historytable");
        const QString description =
            folder.scalar("select min(description) from itemtable").toString();
        QVERIFY(history > 0);
        folder.closeDb();
        QVERIFY(test::crashMidTransaction(path));

        const QString target = folder.path() + "/after-crash.mdb";
        try {
            RegisterBackup::write(path, target);
        } catch (const store::EngineError& e) {
            QFAIL(qPrintable(e.text()));
        }
        Connection copyDb = RegisterOpener::open(target, Connection::Access::ReadOnly);
        QCOMPARE(scalarOf(copyDb, "PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(scalarOf(copyDb, "select count(*) from historytable").toInt(), history);
        QCOMPARE(scalarOf(copyDb, "select min(description) from itemtable").toString(),
                 description);
        QVERIFY(!QFile::exists(path + "-journal"));
    }

    // The copy only reads the register: rows another program left without their order keys
    // keep them missing, and the register's bytes stay as they were.
    void writesNothingToTheRegister() {
        TestFolder folder(TestFolder::Contents::Demo);
        const QString path = folder.databasePath();
        folder.closeDb();
        const auto wrote = test::sqliteTool(path, "update grouptable set group_key = null");
        QVERIFY2(wrote.exitCode == 0, qPrintable(wrote.err));
        const QByteArray before = test::bytesOf(path);
        const QString target = folder.path() + "/copy.mdb";
        RegisterBackup::write(path, target);
        QCOMPARE(test::bytesOf(path), before);
        QCOMPARE(test::bytesOf(target).size(), before.size());
        QVERIFY(!QFile::exists(RegisterBackup::partialPath(target)));
    }

    void neverOverwritesAFile() {
        TestFolder folder(TestFolder::Contents::Demo);
        const QString target = folder.path() + "/existing.mdb";
        QVERIFY(test::writeFile(target, "keep me"));
        try {
            RegisterBackup::write(folder.databasePath(), target);
            QFAIL("an existing file was overwritten");
        } catch (const store::EngineError& e) {
            QCOMPARE(e.number(), store::errors::DatabaseExists);
        }
        QCOMPARE(test::bytesOf(target), QByteArray("keep me"));
    }

    void aFailedCopyLeavesNoFile() {
        TestFolder folder(TestFolder::Contents::Demo);
        const QString target = folder.path() + "/no/such/folder/copy.mdb";
        QVERIFY_THROWS_EXCEPTION(store::EngineError,
                                 RegisterBackup::write(folder.databasePath(), target));
        QVERIFY(!QFile::exists(target));
        const QString fromNothing = folder.path() + "/copy.mdb";
        QVERIFY_THROWS_EXCEPTION(
            store::EngineError, RegisterBackup::write(folder.path() + "/missing.mdb", fromNothing));
        QVERIFY(!QFile::exists(fromNothing));
    }
};

QTEST_GUILESS_MAIN(TestRegisterBackup)
#include "tst_registerbackup.moc"
