// A register found in this system's layout with every order key written is not looked at again
// by this run while nothing was committed to it; whatever another program commits meanwhile is.

#include <QtTest>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "tests/support/registers/SqliteTool.h"
#include "tests/support/registers/TestFolder.h"
#include "tests/support/registers/TestServer.h"

using namespace ostrel;
using test::sqliteTool;

class FileStampTest : public QObject {
    Q_OBJECT

private slots:
    void anotherProgramsChangeIsSeen_data();
    void anotherProgramsChangeIsSeen();
};

namespace {

QString count(const QString& path, const QString& sql) {
    return sqliteTool(path, sql).out;
}

}  // namespace

void FileStampTest::anotherProgramsChangeIsSeen_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("refused");  // the next opening refuses the file
    QTest::newRow("a row without its keys")
        << "insert into itemtable (item, \"group\") values ('NEW-1', 'Pumps')" << false;
    QTest::newRow("an index dropped") << "drop index itemtable_groupindex" << true;
    QTest::newRow("a field added") << "alter table itemtable add column extra text" << true;
}

void FileStampTest::anotherProgramsChangeIsSeen() {
    OSTREL_FILE_ONLY();  // a server's layout and keys are the server's own
    QFETCH(QString, change);
    QFETCH(bool, refused);
    test::TestFolder folder;
    const QString path = folder.databasePath();
    folder.closeDb();
    { store::Connection first = store::RegisterOpener::open(path); }  // found sound
    { store::Connection again = store::RegisterOpener::open(path); }  // as it was
    const auto run = sqliteTool(path, change);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    try {
        store::Connection next = store::RegisterOpener::open(path);
        QVERIFY(!refused);
    } catch (const store::EngineError& e) {
        QVERIFY2(refused, qPrintable(e.text()));
        QCOMPARE(e.number(), store::errors::LayoutDiffers);
        return;
    }
    QCOMPARE(count(path, "select count(*) from itemtable where group_key is null"), QString("0"));
}

QTEST_MAIN(FileStampTest)
#include "tst_filestamp.moc"
