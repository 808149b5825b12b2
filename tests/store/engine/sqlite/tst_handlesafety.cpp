// A register someone sent is data, nothing more: on every handle the program opens, what a file's
// own SQL or a runaway statement could do is refused or bounded.

#include <QtTest>

#include <atomic>
#include <thread>

#include "store/base/EngineError.h"
#include "store/base/FoldKey.h"
#include "store/engine/Connection.h"
#include "store/engine/sqlite/HandleSafety.h"
#include "store/layout/RegisterOpener.h"
#include "store/layout/RowKeys.h"
#include "tests/support/registers/TestFolder.h"
#include "tests/support/registers/TestServer.h"

using namespace ostrel;

class HandleSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { OSTREL_FILE_ONLY(); }
    void refused_data();
    void refused();
    void orderKeyOfAHugeTextIsBounded();
    void runawayStatementStopsWhenAsked();
};

void HandleSafetyTest::refused_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("said");  // what the engine's refusal says
    QTest::newRow("order-key function called from a trigger")
        << "CREATE TRIGGER keys AFTER UPDATE ON grouptable BEGIN SELECT "
           "ostrel_order_key(NEW.\"group\"); END; UPDATE grouptable SET \"group\" = \"group\""
        << "unsafe use of ostrel_order_key()";
    QTest::newRow("layout's table written by hand")
        << "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql"
        << "may not be modified";
    QTest::newRow("FTS3 tokenizer set from SQL")
        << "SELECT fts3_tokenizer('simple', x'0102030405060708')"
        << "fts3tokenize disabled";
    QTest::newRow("a 900 MB blob") << "SELECT length(zeroblob(900000000))"
                                   << "string or blob too big";
}

void HandleSafetyTest::refused() {
    QFETCH(QString, script);
    QFETCH(QString, said);
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    store::Connection db = store::RegisterOpener::open(folder.databasePath());
    store::RowKeys::addFunction(*db.file());
    try {
        db.executeScript(script);
        QFAIL("the script ran");
    } catch (const store::EngineError& e) {
        QVERIFY2(e.text().contains(said), qPrintable(e.text()));
    }
}

// The key of a text longer than any field holds is the key of its first 4096 characters: its work
// and size stay bounded whatever a file holds.
void HandleSafetyTest::orderKeyOfAHugeTextIsBounded() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    store::Connection db = store::RegisterOpener::open(folder.databasePath());
    store::RowKeys::addFunction(*db.file());
    auto key = db.prepare("SELECT ostrel_order_key(?1)");
    const QString huge = QString("Übergröße ").repeated(1'000'000);
    key->bind(1, huge);
    QVERIFY(key->step());
    QCOMPARE(key->value(0).toString(), store::FoldKey::of(huge.left(4096)));
}

// A statement that would never end stops once its thread is asked to, with one error that says so.
void HandleSafetyTest::runawayStatementStopsWhenAsked() {
    test::TestFolder folder(test::TestFolder::Contents::Demo);
    store::Connection db = store::RegisterOpener::open(folder.databasePath());
    std::atomic<bool> stop{false};
    const store::HandleSafety::StopScope scope(&stop);
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
    });
    QString said;
    try {
        db.execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT "
            "count(*) FROM n");
    } catch (const store::EngineError& e) {
        said = e.text();
    }
    user.join();
    QCOMPARE(said,
             QString("The work on the database file %1 was stopped.").arg(folder.databasePath()));
    stop = false;
    QVERIFY(db.prepare("SELECT count(*) FROM itemtable")->step());  // the handle goes on
}

QTEST_GUILESS_MAIN(HandleSafetyTest)
#include "tst_handlesafety.moc"
