// Two users on one file, each with a data control on a handle of their own: a change written
// over a row that the other user wrote or deleted since it was read stores nothing, says so, and
// shows the row as it is stored; a row nobody else touched writes as before.
#include <QThread>
#include <QtTest>

#include "store/base/ErrorNumbers.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"
#include "tests/support/registers/EngineErrors.h"
#include "tests/support/registers/TestFolder.h"

using ostrel::store::DataControl;
using ostrel::store::ResultRow;
using ostrel::store::RowSource;
using ostrel::test::errorOf;
namespace errors = ostrel::store::errors;

namespace {

// The row at a place in a grid's list, read as the grid reads it; none past the last.
ResultRow rowAt(const DataControl& c, int place) {
    const auto rows = c.rowSource().windowRows(RowSource::WindowRead::AtOffset, nullptr, place, 1);
    return rows.empty() ? ResultRow() : rows.front();
}

QVariantList valuesAt(const DataControl& c, int place) {
    return c.rowSource().shownValues(rowAt(c, place));
}

// The second user: a thread of its own, so that its data control has its own handle on the
// file, as another copy of the program has. Each call runs there and is waited for.
class OtherUser {
public:
    OtherUser() {
        thread_.start();
        context_.moveToThread(&thread_);
    }
    ~OtherUser() {
        run([this] { control_.reset(); });
        thread_.quit();
        thread_.wait();
    }
    template <typename Fn>
    void run(Fn&& fn) {
        QMetaObject::invokeMethod(&context_, std::forward<Fn>(fn), Qt::BlockingQueuedConnection);
    }
    // Opens the items in table mode and stands on the given item.
    void openOn(const QString& path, const QString& item) {
        run([&] {
            control_ = std::make_unique<DataControl>("other");
            control_->setMode(DataControl::Mode::Table);
            control_->setDatabaseName(path);
            control_->setRecordSource("itemtable");
            control_->refresh();
            control_->setIndex("itemindex");
            control_->seek("=", item);
        });
    }
    int write(const QString& field, const QString& value) {
        int error = 0;
        run([&] {
            error = errorOf([&] {
                control_->edit();
                control_->setField(field, value);
                control_->update();
            });
        });
        return error;
    }
    int remove() {
        int error = 0;
        run([&] { error = errorOf([&] { control_->deleteCurrent(); }); });
        return error;
    }

private:
    QThread thread_;
    QObject context_;
    std::unique_ptr<DataControl> control_;
};

}  // namespace

class TestTwoUsers : public QObject {
    Q_OBJECT

    std::unique_ptr<ostrel::test::TestFolder> folder;
    std::unique_ptr<DataControl> mine;

    QVariant stored(const QString& field, const QString& item) {
        return folder->scalar(QString("select \"%1\" from itemtable where item = ?").arg(field),
                              {item});
    }

    // A grid's source: the items in order, PUMP-01 the second row.
    void openItemList(DataControl& grid) {
        grid.setMode(DataControl::Mode::Query);
        grid.setDatabaseName(folder->databasePath());
        grid.setRecordSource("select * from itemtable order by item");
        grid.refresh();
    }

private slots:
    void init() {
        folder = std::make_unique<ostrel::test::TestFolder>();
        for (const char* item : {"GAUGE-1", "PUMP-01", "VALVE-7"})
            folder->exec("insert into itemtable (item, description, serialno) values (?, ?, ?)",
                         {item, QString("Item %1").arg(item), "S-0"});
        mine = std::make_unique<DataControl>("mine");
        mine->setMode(DataControl::Mode::Table);
        mine->setDatabaseName(folder->databasePath());
        mine->setRecordSource("itemtable");
        mine->refresh();
        mine->setIndex("itemindex");
        mine->seek("=", "PUMP-01");
    }
    void cleanup() {
        mine.reset();
        folder.reset();
    }

    // How my pending change to PUMP-01's description is written, against what the other user
    // did to a row after I read mine.
    void myChangeAgainstTheOther_data() {
        QTest::addColumn<QString>("how");        // update | move | updateRecord
        QTest::addColumn<QString>("otherItem");  // the row the other user writes
        QTest::addColumn<QString>("otherDoes");  // write | delete
        QTest::addColumn<int>("error");
        QTest::addColumn<QVariant>("description");  // PUMP-01's afterwards; null: deleted
        QTest::addColumn<QVariant>("serialno");
        const QVariant gone;
        for (const QString how : {"update", "move", "updateRecord"}) {
            const QByteArray h = how.toUtf8();
            QTest::newRow(h + ", nobody else")
                << how << QString() << QString() << 0 << QVariant("Mine") << QVariant("S-0");
            QTest::newRow(h + ", other writes another row")
                << how << "VALVE-7"
                << "write" << 0 << QVariant("Mine") << QVariant("S-0");
            QTest::newRow(h + ", other writes another field of my row")
                << how << "PUMP-01"
                << "write" << errors::ChangedByOther << QVariant("Item PUMP-01") << QVariant("S-1");
            // Their write left every value as it was, yet my row was written since I read it.
            QTest::newRow(h + ", other writes my row as it was")
                << how << "PUMP-01"
                << "rewrite" << errors::ChangedByOther << QVariant("Item PUMP-01")
                << QVariant("S-0");
            QTest::newRow(h + ", other deletes my row")
                << how << "PUMP-01"
                << "delete" << errors::DeletedByOther << gone << gone;
        }
    }
    void myChangeAgainstTheOther() {
        QFETCH(QString, how);
        QFETCH(QString, otherItem);
        QFETCH(QString, otherDoes);
        QFETCH(int, error);
        QFETCH(QVariant, description);
        QFETCH(QVariant, serialno);

        mine->edit();
        mine->setField("description", "Mine");
        if (!otherDoes.isEmpty()) {
            OtherUser other;
            other.openOn(folder->databasePath(), otherItem);
            QCOMPARE(otherDoes == "delete" ? other.remove()
                                           : other.write("serialno", serialno.toString()),
                     0);
        }
        const int got = errorOf([&] {
            if (how == "update")
                mine->update();
            else if (how == "move")
                mine->moveNext();
            else
                mine->updateRecord();
        });
        QCOMPARE(got, error);
        QCOMPARE(stored("description", "PUMP-01"), description);
        QCOMPARE(stored("serialno", "PUMP-01"), serialno);
        // Nothing stays pending, and a refused change shows the row as it is stored.
        QCOMPARE(mine->editMode(), DataControl::EditMode::None);
        if (error == errors::ChangedByOther) {
            QCOMPARE(mine->field("serialno").toString(), serialno.toString());
            QCOMPARE(mine->field("description").toString(), QString("Item PUMP-01"));
        }
        if (error == errors::DeletedByOther) QVERIFY(!mine->hasCurrentRow());
    }

    void bothEditTheSameRowTheSecondIsTold() {
        OtherUser other;
        other.openOn(folder->databasePath(), "PUMP-01");
        mine->edit();
        mine->setField("description", "Mine");
        QCOMPARE(other.write("description", "Theirs"), 0);  // theirs is written first
        QCOMPARE(errorOf([&] { mine->update(); }), errors::ChangedByOther);
        QCOMPARE(stored("description", "PUMP-01").toString(), QString("Theirs"));
        // Having now seen their version, my next change goes through.
        mine->edit();
        mine->setField("description", "Mine after all");
        mine->update();
        QCOMPARE(stored("description", "PUMP-01").toString(), QString("Mine after all"));
        // And the other user, who read before it, is told in turn.
        QCOMPARE(other.write("description", "Theirs again"), errors::ChangedByOther);
        QCOMPARE(stored("description", "PUMP-01").toString(), QString("Mine after all"));
    }

    void aGridRowWithUnsavedCellsWhileAnotherUserWritesIt() {
        DataControl grid("DBGrid1");
        openItemList(grid);
        QCOMPARE(valuesAt(grid, 1).value(0).toString(), QString("PUMP-01"));
        grid.rowSource().setPendingCell(rowAt(grid, 1), "description", "Typed in the grid");
        {
            OtherUser other;
            other.openOn(folder->databasePath(), "PUMP-01");
            QCOMPARE(other.write("serialno", "S-1"), 0);
        }
        QCOMPARE(errorOf([&] { grid.rowSource().writePendingCells(); }), errors::ChangedByOther);
        QVERIFY(!grid.rowSource().hasPendingCells());
        QCOMPARE(stored("description", "PUMP-01").toString(), QString("Item PUMP-01"));
        QCOMPARE(stored("serialno", "PUMP-01").toString(), QString("S-1"));
        // A row nobody else touched is written when left, as before.
        grid.rowSource().setPendingCell(rowAt(grid, 2), "description", "Typed in the grid");
        grid.rowSource().writePendingCells();
        QCOMPARE(stored("description", "VALVE-7").toString(), QString("Typed in the grid"));
    }

    // A grid showed PUMP-01; the other user wrote or deleted it before I typed in it (or before
    // the cells I typed were written, or before I deleted the line): nothing of mine is written,
    // I am told, and the grid then holds the row as it is stored, so that my next change goes
    // through.
    void aGridRowTheOtherUserChangedSinceItWasShown_data() {
        QTest::addColumn<QString>("otherDoes");  // write | delete
        QTest::addColumn<QString>("iDo");        // setCell | writeCells | deleteRow
        QTest::addColumn<int>("error");
        for (const QString iDo : {"setCell", "writeCells", "deleteRow"}) {
            const QByteArray d = iDo.toUtf8();
            QTest::newRow("other writes, I " + d) << "write" << iDo << errors::ChangedByOther;
            QTest::newRow("other writes it as it was, I " + d)
                << "rewrite" << iDo << errors::ChangedByOther;
            QTest::newRow("other deletes, I " + d) << "delete" << iDo << errors::DeletedByOther;
        }
    }
    void aGridRowTheOtherUserChangedSinceItWasShown() {
        QFETCH(QString, otherDoes);
        QFETCH(QString, iDo);
        QFETCH(int, error);
        const QString theirs = otherDoes == "rewrite" ? "S-0" : "S-1";
        DataControl grid("DBGrid1");
        openItemList(grid);
        QCOMPARE(valuesAt(grid, 1).value(0).toString(), QString("PUMP-01"));
        const ResultRow shown = rowAt(grid, 1);
        int resets = 0;
        connect(&grid, &DataControl::rowsChanged, &grid, [&] { ++resets; });
        if (iDo == "writeCells")  // typed before the other user wrote, written after
            grid.rowSource().setPendingCell(shown, "description", "Typed in the grid");
        {
            OtherUser other;
            other.openOn(folder->databasePath(), "PUMP-01");
            QCOMPARE(otherDoes == "delete" ? other.remove() : other.write("serialno", theirs), 0);
        }
        const int got = errorOf([&] {
            if (iDo == "setCell") {
                grid.rowSource().setPendingCell(shown, "description", "Typed in the grid");
            } else if (iDo == "writeCells") {
                grid.rowSource().writePendingCells();
            } else {
                grid.rowSource().deleteRow(shown);
            }
        });
        QCOMPARE(got, error);
        QVERIFY(!grid.rowSource().hasPendingCells());
        QCOMPARE(resets, 1);  // the grid reads its rows again
        if (otherDoes == "delete") {
            QCOMPARE(folder->count("itemtable"), 2);
            QCOMPARE(valuesAt(grid, 1).value(0).toString(), QString("VALVE-7"));
            return;
        }
        QCOMPARE(folder->count("itemtable"), 3);
        QCOMPARE(stored("description", "PUMP-01").toString(), QString("Item PUMP-01"));
        QCOMPARE(stored("serialno", "PUMP-01").toString(), theirs);
        const int serialno = grid.fieldNames().indexOf("serialno");
        QCOMPARE(valuesAt(grid, 1).value(serialno).toString(), theirs);
        // Having seen their version, my change to it is written.
        grid.rowSource().setPendingCell(rowAt(grid, 1), "description", "Typed again");
        grid.rowSource().writePendingCells();
        QCOMPARE(stored("description", "PUMP-01").toString(), QString("Typed again"));
        QCOMPARE(stored("serialno", "PUMP-01").toString(), theirs);
    }

    void aChangeSeenAtTheNextMoveIsNoConflict() {
        folder->exec("update itemtable set serialno = 'S-9' where item = 'PUMP-01'");
        mine->movePrevious();
        mine->moveNext();
        QCOMPARE(mine->field("serialno").toString(), QString("S-9"));
        mine->edit();
        mine->setField("description", "Mine");
        mine->update();
        QCOMPARE(stored("description", "PUMP-01").toString(), QString("Mine"));
        QCOMPARE(stored("serialno", "PUMP-01").toString(), QString("S-9"));
    }
};

QTEST_GUILESS_MAIN(TestTwoUsers)
#include "tst_twousers.moc"
