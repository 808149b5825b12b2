// Several data controls on one file: a grid partly read or a control standing mid-table holds
// nothing open, so another control's write goes through at once and is in the file when it
// returns.
#include <QtTest>

#include "store/engine/Connection.h"
#include "store/layout/RegisterOpener.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"
#include "tests/support/registers/TestFolder.h"

using ostrel::store::Connection;
using ostrel::store::DataControl;
using ostrel::store::RegisterOpener;
using ostrel::store::ResultRow;
using ostrel::store::RowSource;
using Read = RowSource::WindowRead;

class TestTwoWriters : public QObject {
    Q_OBJECT

    std::unique_ptr<ostrel::test::TestFolder> folder;
    std::unique_ptr<DataControl> grid;    // a query-mode grid, partly read
    std::vector<ResultRow> window;        // the grid's rows in view
    std::unique_ptr<DataControl> record;  // a table-mode control, mid-table
    std::unique_ptr<DataControl> writer;

    std::unique_ptr<DataControl> make(const QString& name, DataControl::Mode mode,
                                      const QString& source) {
        auto c = std::make_unique<DataControl>(name);
        c->setMode(mode);
        c->setDatabaseName(folder->databasePath());
        c->setRecordSource(source);
        c->refresh();
        return c;
    }
    // What another program sees: a handle of its own, opened afresh.
    QVariant seenElsewhere(const QString& sql, const QVariantList& values = {}) {
        Connection other = RegisterOpener::open(folder->databasePath());
        auto st = other.prepare(sql);
        st->bindAll(values);
        QVariant v = st->step() ? st->value(0) : QVariant();
        st->reset();
        return v;
    }
    // Nobody holds even a read lock: another handle can take the file for itself at once.
    void fileIsFree() {
        Connection other = RegisterOpener::open(folder->databasePath());
        other.executeScript("BEGIN EXCLUSIVE; COMMIT;");
    }

private slots:
    // What these tests try is the file's own: its bytes, its folder, its locks, SQLite itself.
    void initTestCase() { OSTREL_FILE_ONLY(); }
    void init() {
        folder = std::make_unique<ostrel::test::TestFolder>();
        folder->db().transaction([&] {
            for (int i = 0; i < 3000; ++i)
                folder->exec("insert into itemtable (item, description) values (?, 'x')",
                             {QString("I%1").arg(i, 4, 10, QChar('0'))});
        });
        grid = make("DBGrid2", DataControl::Mode::Query, "select * from itemtable order by item");
        // Part of the way down, not to the end.
        window = grid->rowSource().windowRows(Read::AtOffset, nullptr, 700, 32);
        QCOMPARE(int(window.size()), 32);
        record = make("Data1", DataControl::Mode::Table, "itemtable");
        record->setIndex("itemindex");
        record->seek(">=", "I1500");
        record->moveNext();
        writer = make("datPrimaryRS", DataControl::Mode::Table, "itemtable");
    }
    void cleanup() {
        writer.reset();
        record.reset();
        grid.reset();
        folder.reset();
    }

    void readersHoldNothingOpen() {
        fileIsFree();
        QVERIFY(!grid->rowSource().windowRows(Read::After, &window.back(), 0, 256).empty());
        record->movePrevious();
        fileIsFree();
    }

    void aWriteBesideReadersIsInTheFileAtOnce_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("add") << "add";
        QTest::newRow("edit") << "edit";
        QTest::newRow("delete") << "delete";
        QTest::newRow("grid cell") << "cell";
        QTest::newRow("mid-table control") << "record";
    }
    void aWriteBesideReadersIsInTheFileAtOnce() {
        QFETCH(QString, how);
        const QString count = "select count(*) from itemtable where item = ?";
        if (how == "add") {
            writer->addNew();
            writer->setField("item", "NEW");
            writer->update();
            QCOMPARE(seenElsewhere(count, {"NEW"}).toInt(), 1);
        } else if (how == "edit") {
            writer->edit();
            writer->setField("description", "edited");
            writer->update();
            QCOMPARE(
                seenElsewhere("select description from itemtable where item = 'I0000'").toString(),
                QString("edited"));
        } else if (how == "delete") {
            writer->deleteCurrent();
            QCOMPARE(seenElsewhere(count, {"I0000"}).toInt(), 0);
        } else if (how == "cell") {
            const auto row = grid->rowSource().windowRows(Read::AtOffset, nullptr, 2500, 1);
            grid->rowSource().setPendingCell(row.at(0), "description", "from the grid");
            grid->rowSource().writePendingCells();
            QCOMPARE(
                seenElsewhere("select description from itemtable where item = 'I2500'").toString(),
                QString("from the grid"));
        } else {
            record->edit();
            record->setField("description", "mid");
            record->update();
            QCOMPARE(
                seenElsewhere("select description from itemtable where item = 'I1501'").toString(),
                QString("mid"));
        }
        fileIsFree();
        // The readers go on where they were.
        QCOMPARE(record->field("item").toString(), QString("I1501"));
        record->moveNext();
        QCOMPARE(record->field("item").toString(), QString("I1502"));
        QVERIFY(!grid->rowSource().windowRows(Read::After, &window.front(), 0, 1).empty());
    }

    void anotherProgramsWriteIsSeenByTheNextRead() {
        Connection other = RegisterOpener::open(folder->databasePath());
        other.execute("update itemtable set description = 'outside' where item = 'I1502'");
        record->moveNext();
        QCOMPARE(record->field("description").toString(), QString("outside"));
    }
};

QTEST_GUILESS_MAIN(TestTwoWriters)
#include "tst_twowriters.moc"
