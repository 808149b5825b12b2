// The program killed (kill -9) at a random point of an import, a backup or a salvage: the file
// under the register's (or the copy's) name is the old one or the whole new one, never half.

#include <QtTest>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <functional>

#include "import/RegisterImport.h"
#include "store/base/EngineError.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/repair/RegisterBackup.h"
#include "store/repair/Repair.h"
#include "tests/import/ImportFixture.h"
#include "tests/support/registers/DamagedFile.h"
#include "tests/support/registers/TestFolder.h"
#include "tests/support/registers/TestServer.h"

using namespace ostrel;

namespace {

constexpr int Kills = 12;

// Runs `work` in a child process, killed after `delayUs` (or left to finish when negative);
// the microseconds the child lived.
qint64 runChild(const std::function<void()>& work, qint64 delayUs) {
    QElapsedTimer lived;
    lived.start();
    const pid_t child = fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    if (delayUs >= 0) {
        usleep(useconds_t(delayUs));
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return lived.nsecsElapsed() / 1000;
}

// Every table's rows, one count each: what a whole register holds.
QString counts(const QString& path) {
    store::Connection db = store::RegisterOpener::open(path, store::Connection::Access::Inspect);
    auto check = db.prepare("PRAGMA integrity_check");
    if (!check->step() || check->value(0).toString() != "ok") return "damaged";
    QStringList found;
    for (const char* t : {"itemtable", "ostreltable", "historytable", "grouptable"}) {
        auto st = db.prepare(QString("SELECT count(*) FROM %1").arg(t));
        found << (st->step() ? st->value(0).toString() : "-");
    }
    return found.join(',');
}

}  // namespace

class KilledMidwayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { OSTREL_FILE_ONLY(); }
    void oldOrWholeNew_data();
    void oldOrWholeNew();
};

void KilledMidwayTest::oldOrWholeNew_data() {
    QTest::addColumn<QString>("work");
    QTest::newRow("import") << "import";
    QTest::newRow("backup") << "backup";
    QTest::newRow("salvage") << "salvage";
}

void KilledMidwayTest::oldOrWholeNew() {
    QFETCH(QString, work);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    const QString source = folder.databasePath();
    test::addActions(source, 3000);
    folder.closeDb();
    const QString scratch = folder.path() + "/scratch";
    const QString jet = folder.path() + "/old.mdb";
    if (work == "import")
        test::import::writeJet(jet, test::import::Version::Jet4,
                               test::import::registerTables(test::import::Version::Jet4));
    QByteArray damaged;
    if (work == "salvage") damaged = test::damage(source, test::Damage::OverwrittenPage).bytes;

    // Each run starts from the same files; `name` is the file that must be old or whole new.
    const QString name = work == "import"   ? scratch + "/ostrel.mdb"
                         : work == "backup" ? scratch + "/copy.mdb"
                                            : source;
    const auto fresh = [&] {
        QDir(scratch).removeRecursively();
        QDir().mkpath(scratch);
        if (work == "salvage") {
            for (const QString& f : QDir(folder.path()).entryList({"ostrel.mdb*"}, QDir::Files))
                QFile::remove(folder.path() + "/" + f);
            QVERIFY(test::writeBytes(source, damaged));
        }
    };
    const auto run = [&] {
        if (work == "import")
            import::RegisterImport::run(jet, scratch);
        else if (work == "backup")
            store::RegisterBackup::write(source, name);
        else
            store::Repair::run(source);
    };

    fresh();
    const qint64 whole = runChild(run, -1);
    const QString wholeCounts = counts(name);
    QVERIFY(wholeCounts != "damaged");
    QRandomGenerator random(20270103);
    for (int kill = 0; kill < Kills; ++kill) {
        fresh();
        runChild(run, qint64(random.bounded(quint32(whole + 1))));
        if (work == "salvage" && test::bytesOf(name) == damaged) continue;  // the old file
        if (!QFile::exists(name)) continue;                                 // no new file yet
        QCOMPARE(counts(name), wholeCounts);
        if (work == "salvage") QCOMPARE(test::bytesOf(source + ".damaged"), damaged);
    }
}

QTEST_GUILESS_MAIN(KilledMidwayTest)
#include "tst_killedmidway.moc"
