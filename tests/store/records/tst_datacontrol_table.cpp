// Table mode: moves, both seeks, index orders, Delete and the moves after it, AddNew/Edit/Update,
// LastModified and Bookmark.
#include <QtTest>

#include "store/base/ErrorNumbers.h"
#include "store/records/DataControl.h"
#include "tests/support/registers/EngineErrors.h"
#include "tests/support/registers/TestFolder.h"

using ostrel::store::DataControl;
using ostrel::test::errorOf;
namespace errors = ostrel::store::errors;

// Exercises DataControl on a fresh three-row grouptable for each test, moving and writing through
// the control and checking the stored rows separately through the folder's own SQL. Tests open a
// control, usually choose groupindex, put it on a row and then compare field, eof, bof and
// bookmarks after each step. The same three names come in two orders, Multimeter, Lathe,
// Micrometer as stored and Lathe, Micrometer, Multimeter by index, so the row a move lands on
// shows which order was followed. Refusals are checked by number through errorOf, and the control
// has to stay usable after them.
class TestDataControlTable : public QObject {
    Q_OBJECT

    std::unique_ptr<ostrel::test::TestFolder> folder;

    // The names must be set before refresh, which opens the table and stands on its first row. The
    // caller owns the control, and as a local of the test it is gone before cleanup drops the
    // folder.
    std::unique_ptr<DataControl> open(const QString& table) {
        auto c = std::make_unique<DataControl>("datPrimaryRS");
        c->setDatabaseName(folder->databasePath());
        c->setRecordSource(table);
        c->refresh();
        return c;
    }
    // Insertion order is the stored order that the tests without an index rely on. The column name
    // is quoted because GROUP is an SQL keyword.
    void groups(const QStringList& names) {
        for (const QString& n : names)
            folder->exec("insert into grouptable (\"group\") values (?)", {n});
    }
    // The groups met walking forward from the current row (itself included).
    static QStringList walk(DataControl& c) {
        QStringList seen;
        // Ends past the last row, so a caller must move or seek before it reads a field again.
        while (!c.eof()) {
            seen << c.field("group").toString();
            c.moveNext();
        }
        return seen;
    }

private slots:
    // Qt Test runs this before each test function and again for each data row, so no test sees
    // another's deletes or inserts.
    void init() {
        folder = std::make_unique<ostrel::test::TestFolder>();
        groups({"Multimeter", "Lathe", "Micrometer"});
    }
    void cleanup() { folder.reset(); }

    void movesInStoredOrderAndIndexOrder() {
        auto c = open("grouptable");
        QVERIFY(c->hasCurrentRow());
        QCOMPARE(c->field("group").toString(), QString("Multimeter"));
        QCOMPARE(walk(*c), QStringList({"Multimeter", "Lathe", "Micrometer"}));
        QVERIFY(c->eof());
        QVERIFY(!c->hasCurrentRow());
        QCOMPARE(errorOf([&] { c->field("group"); }), errors::NoCurrentRecord);
        // At EOF a further step forward is an error; it does not stay there quietly.
        QCOMPARE(errorOf([&] { c->moveNext(); }), errors::NoCurrentRecord);

        c->setIndex("groupindex");
        // The walk above left the control at EOF, so it needs a row to start from under the new
        // order.
        c->moveFirst();
        QCOMPARE(walk(*c), QStringList({"Lathe", "Micrometer", "Multimeter"}));
        c->moveLast();
        // Field names match in any case.
        QCOMPARE(c->field("GROUP").toString(), QString("Multimeter"));
        c->movePrevious();
        QCOMPARE(c->field("group").toString(), QString("Micrometer"));
        // From Micrometer the first step reaches Lathe and the second goes before it, to BOF; only
        // a third is refused.
        c->movePrevious();
        c->movePrevious();
        QVERIFY(c->bof());
        QVERIFY(!c->eof());
        QCOMPARE(errorOf([&] { c->movePrevious(); }), errors::NoCurrentRecord);
        // BOF is a place before the first row, so one step forward lands on Lathe and not on
        // Micrometer.
        c->moveNext();
        QCOMPARE(c->field("group").toString(), QString("Lathe"));
    }

    // Items are inserted in ascending order, so within one key the rowid order is also the item
    // order. Of the 40 rows, 14 have key b (0, 3, ... 39) and 26 have key A.
    void equalKeysWalkByRowid() {
        // Many rows on one key: the walk must not skip or repeat any of them, either way.
        for (int i = 0; i < 40; ++i)
            folder->exec("insert into itemtable (item, \"group\") values (?, ?)",
                         {QString("I%1").arg(i, 2, 10, QChar('0')), i % 3 == 0 ? "b" : "A"});
        auto c = open("itemtable");
        c->setIndex("groupindex");
        c->moveFirst();
        QStringList forward;
        while (!c->eof()) {
            forward << c->field("item").toString();
            c->moveNext();
        }
        QCOMPARE(forward.size(), 40);
        // The A rows come first (I01, I02, I04, ...), then the b rows (I00, I03, ... I39), each
        // run in insertion order.
        QStringList expected;
        for (int i = 0; i < 40; ++i)
            if (i % 3 != 0) expected << QString("I%1").arg(i, 2, 10, QChar('0'));
        for (int i = 0; i < 40; ++i)
            if (i % 3 == 0) expected << QString("I%1").arg(i, 2, 10, QChar('0'));
        QCOMPARE(forward, expected);
        c->moveLast();
        QStringList backward;
        while (!c->bof()) {
            // Prepending turns the backward walk round, so both directions are held to the same
            // list.
            backward.prepend(c->field("item").toString());
            c->movePrevious();
        }
        QCOMPARE(backward, expected);
    }

    void seek_data() {
        QTest::addColumn<QString>("comparison");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("found");  // empty: no current row afterwards
        // No key equals M; it falls between Lathe and Micrometer, so the next key up is taken.
        QTest::newRow("M lands on Micrometer") << ">="
                                               << "M"
                                               << "Micrometer";
        // Ignoring case, mu falls between Micrometer and Multimeter. Compared by character code, a
        // small m would come after all three capitals and the seek would find nothing.
        QTest::newRow("at or after, any case") << ">="
                                               << "mu"
                                               << "Multimeter";
        QTest::newRow("empty text is the first") << ">="
                                                 << ""
                                                 << "Lathe";
        QTest::newRow("after every key") << ">="
                                         << "zzz"
                                         << "";
        QTest::newRow("equal, any case") << "="
                                         << "MICROMETER"
                                         << "Micrometer";
        // Micro is only the start of Micrometer, which is no match for an equal seek.
        QTest::newRow("equal needs the whole key") << "="
                                                   << "Micro"
                                                   << "";
    }
    void seek() {
        QFETCH(QString, comparison);
        QFETCH(QString, key);
        QFETCH(QString, found);
        auto c = open("grouptable");
        c->setIndex("groupindex");
        c->seek(comparison, key);
        // A seek that finds nothing leaves the control at EOF without a row, whatever row it stood
        // on before.
        if (found.isEmpty()) {
            QVERIFY(c->eof());
            QVERIFY(!c->hasCurrentRow());
            QCOMPARE(errorOf([&] { c->field("group"); }), errors::NoCurrentRecord);
            c->moveFirst();
            QCOMPARE(c->field("group").toString(), QString("Lathe"));
            // Seeks again to lose the row once more, so that moveLast is also tried from the
            // failed state and not from Lathe.
            c->seek(comparison, key);
            c->moveLast();
            QCOMPARE(c->field("group").toString(), QString("Multimeter"));
        } else {
            QCOMPARE(c->field("group").toString(), found);
            QVERIFY(!c->eof());
        }
    }

    void seekNeedsAnIndexAndAComparison() {
        auto c = open("grouptable");
        QCOMPARE(errorOf([&] { c->seek(">=", "M"); }), errors::NoCurrentIndex);
        QCOMPARE(errorOf([&] { c->setIndex("nosuchindex"); }), errors::IndexNotFound);
        // itemindex is an index of itemtable, so it is as unknown here as a name that exists
        // nowhere.
        QCOMPARE(errorOf([&] { c->setIndex("itemindex"); }), errors::IndexNotFound);
        // With an index in place the next seek can fail only for its comparison, not for want of
        // an index.
        c->setIndex("groupindex");
        QCOMPARE(errorOf([&] { c->seek("<", "M"); }), errors::SyntaxError);
        QCOMPARE(errorOf([&] { c->absolutePosition(); }), errors::NotSupported);
    }

    // Changing the index keeps the current row and alters only what its neighbours are. From
    // Micrometer, the last stored row, the next by index is Multimeter; from Multimeter, the last
    // by index, the next as stored is Lathe. Under the order just left, either step would have
    // reached EOF.
    void indexSwitchKeepsTheRow() {
        auto c = open("grouptable");
        c->moveNext();
        c->moveNext();
        QCOMPARE(c->field("group").toString(), QString("Micrometer"));
        c->setIndex("groupindex");
        QCOMPARE(c->field("group").toString(), QString("Micrometer"));
        c->moveNext();
        QCOMPARE(c->field("group").toString(), QString("Multimeter"));
        c->setIndex(QString());
        QCOMPARE(c->field("group").toString(), QString("Multimeter"));
        c->moveNext();
        QCOMPARE(c->field("group").toString(), QString("Lathe"));
    }

    // The expected rows follow index order: without Micrometer the rest is Lathe, Multimeter;
    // without Multimeter, nothing follows the deleted place and Micrometer becomes the last.
    void deleteAndTheMovesAfter_data() {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("afterNext");  // empty: EOF
        QTest::addColumn<QString>("afterLast");
        QTest::newRow("middle") << "Micrometer"
                                << "Multimeter"
                                << "Multimeter";
        QTest::newRow("last") << "Multimeter"
                              << ""
                              << "Micrometer";
        QTest::newRow("first") << "Lathe"
                               << "Micrometer"
                               << "Multimeter";
    }
    // After a delete the control is in a state of its own: no current row, yet not EOF. It keeps
    // the place of the deleted key, and the next move starts from there. Reading or deleting again
    // before a move is refused.
    void deleteAndTheMovesAfter() {
        QFETCH(QString, deleted);
        QFETCH(QString, afterNext);
        QFETCH(QString, afterLast);
        auto c = open("grouptable");
        c->setIndex("groupindex");
        c->seek("=", deleted);
        c->deleteCurrent();
        QVERIFY(!c->hasCurrentRow());
        QVERIFY(!c->eof());
        QCOMPARE(errorOf([&] { c->field("group"); }), errors::NoCurrentRecord);
        QCOMPARE(errorOf([&] { c->deleteCurrent(); }), errors::NoCurrentRecord);
        QCOMPARE(folder->scalar("select count(*) from grouptable where \"group\" = ?", {deleted})
                     .toInt(),
                 0);
        c->moveNext();
        if (afterNext.isEmpty())
            QVERIFY(c->eof());
        else
            QCOMPARE(c->field("group").toString(), afterNext);
        // Also tried from EOF, in the case where the last row was the one deleted.
        c->moveLast();
        QCOMPARE(c->field("group").toString(), afterLast);
    }

    void deleteTheOnlyRow() {
        // Cuts the table to one row before the control opens, so that refresh stands on the row to
        // be deleted.
        folder->exec("delete from grouptable where \"group\" <> 'Lathe'");
        auto c = open("grouptable");
        c->deleteCurrent();
        c->moveNext();
        QVERIFY(c->eof());
        QCOMPARE(errorOf([&] { c->moveLast(); }), errors::NoCurrentRecord);
        // With no rows left, the failed move sets both ends at once, the same state in which an
        // empty table opens.
        QVERIFY(c->eof() && c->bof());
        QCOMPARE(folder->count("grouptable"), 0);
    }

    // Moving back from the place of the deleted Micrometer gives the row before it, Lathe; no row
    // is skipped.
    void deleteThenMovePreviousGoesBeforeThePlace() {
        auto c = open("grouptable");
        c->setIndex("groupindex");
        c->seek("=", "Micrometer");
        c->deleteCurrent();
        c->movePrevious();
        QCOMPARE(c->field("group").toString(), QString("Lathe"));
    }

    // An empty table opens without an error, at both ends at once. Moves and edit fail for want of
    // a row, while update fails because neither addNew nor edit came first.
    void emptyTable() {
        folder->exec("delete from grouptable");
        auto c = open("grouptable");
        QVERIFY(c->isOpen());
        QVERIFY(c->eof() && c->bof());
        QCOMPARE(errorOf([&] { c->moveFirst(); }), errors::NoCurrentRecord);
        QCOMPARE(errorOf([&] { c->edit(); }), errors::NoCurrentRecord);
        QCOMPARE(errorOf([&] { c->updateRecord(); }), errors::NoCurrentRecord);
        QCOMPARE(errorOf([&] { c->update(); }), errors::UpdateWithoutEdit);
        // There is no last modified row until this control has written one.
        QCOMPARE(errorOf([&] { c->lastModified(); }), errors::NoCurrentRecord);
        c->addNew();
        c->setField("group", "Drill");
        c->update();
        QCOMPARE(folder->count("grouptable"), 1);
        // Goes to the new row by its bookmark, since update after addNew does not itself move
        // there.
        c->setBookmark(c->lastModified());
        QCOMPARE(c->field("group").toString(), QString("Drill"));
    }

    // Adding a row does not move the control: after update it is back on Micrometer, and the new
    // row is reached through lastModified.
    void addNewRestoresThePreviousRowAndLastModifiedIsTheNewOne() {
        auto c = open("grouptable");
        c->setIndex("groupindex");
        c->seek("=", "Micrometer");
        const auto before = c->bookmark();
        c->addNew();
        QCOMPARE(c->editMode(), DataControl::EditMode::AddNew);
        // While a row is being added, field reads the pending row, which starts out null, and not
        // Micrometer.
        QVERIFY(c->field("group").isNull());
        c->setField("Group", "Bench");
        QCOMPARE(c->field("group").toString(), QString("Bench"));
        c->update();
        QCOMPARE(c->editMode(), DataControl::EditMode::None);
        QCOMPARE(c->bookmark(), before);
        QCOMPARE(c->field("group").toString(), QString("Micrometer"));
        QVERIFY(c->lastModified() != before);
        c->setBookmark(c->lastModified());
        QCOMPARE(c->field("group").toString(), QString("Bench"));
        // Bench sorts before Lathe, so this step shows that the new row took its place in the
        // index order.
        c->moveNext();
        QCOMPARE(c->field("group").toString(), QString("Lathe"));
    }

    // Renaming Lathe to Planer moves the current row from first to last: Micrometer, Multimeter,
    // Planer. The position must take the new key; with the old one, moveNext would go to
    // Micrometer instead of EOF.
    void editUpdateKeepsTheRowAndItsNewKeyPlacesIt() {
        auto c = open("grouptable");
        c->setIndex("groupindex");
        c->moveFirst();
        c->edit();
        c->setField("group", "Planer");
        c->update();
        QCOMPARE(c->field("group").toString(), QString("Planer"));
        QCOMPARE(c->lastModified(), c->bookmark());
        QCOMPARE(
            folder->scalar("select count(*) from grouptable where \"group\" = 'Lathe'").toInt(), 0);
        c->moveNext();
        QVERIFY(c->eof());
        // The first step comes back from EOF to Planer, the second reaches Multimeter.
        c->movePrevious();
        c->movePrevious();
        QCOMPARE(c->field("group").toString(), QString("Multimeter"));
    }

    void cancelUpdateDropsTheChange() {
        auto c = open("grouptable");
        c->edit();
        c->setField("group", "Changed");
        c->cancelUpdate();
        QCOMPARE(c->field("group").toString(), QString("Multimeter"));
        // A move writes a pending change, so moving on and finding nothing stored shows that
        // cancelUpdate really dropped it.
        c->moveNext();
        QCOMPARE(
            folder->scalar("select count(*) from grouptable where \"group\" = 'Changed'").toInt(),
            0);
    }

    void refusedRowsCarryTheirNumbersAndStayPending_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("number");
        QTest::newRow("empty name") << "grouptable"
                                    << "group" << QVariant() << errors::FieldRequired;
        QTest::newRow("too long") << "grouptable"
                                  << "group" << QVariant(QString(16, 'x')) << errors::TextTooLong;
        // Differs from the stored lathe-1 only in case and still counts as a duplicate.
        QTest::newRow("duplicate item, any case")
            << "itemtable"
            << "item" << QVariant("LATHE-1") << errors::DuplicateValue;
        // The text has the shape of a date, but February has no 31st day.
        QTest::newRow("no date") << "itemtable"
                                 << "datepurchased" << QVariant("31/02/2000")
                                 << errors::InvalidDate;
        QTest::newRow("no number") << "periodtable"
                                   << "days" << QVariant("seven") << errors::InvalidNumber;
    }
    // setField takes the bad value without complaint; the refusal comes at update. The row then
    // stays pending with the value as typed, so it can be corrected or cancelled, and the table's
    // row count is unchanged.
    void refusedRowsCarryTheirNumbersAndStayPending() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(int, number);
        folder->exec("insert into itemtable (item) values ('lathe-1')");
        folder->exec("insert into periodtable (period, days) values ('Weekly', 7)");
        auto c = open(table);
        const int rows = folder->count(table);
        c->addNew();
        // Fills in the other fields with values not yet in the table, so that the field under test
        // is the only reason for the refusal.
        if (table == "itemtable" && field != "item") c->setField("item", "new-1");
        if (table == "periodtable") c->setField("period", "Odd");
        c->setField(field, value);
        QCOMPARE(errorOf([&] { c->update(); }), number);
        QCOMPARE(c->editMode(), DataControl::EditMode::AddNew);
        QCOMPARE(c->field(field), value);
        QCOMPARE(folder->count(table), rows);
    }

    // The kind of field decides how emptiness is stored, not the value passed: a null in the text
    // field becomes empty text, and empty text in the date field becomes null.
    void emptyValuesAreStoredAsTheirKindWants() {
        auto c = open("itemtable");
        c->addNew();
        c->setField("item", "X1");
        c->setField("description", QVariant());
        c->setField("datepurchased", "");
        c->update();
        QCOMPARE(folder->scalar("select count(*) from itemtable where description = ''").toInt(),
                 1);
        QVERIFY(folder->scalar("select datepurchased from itemtable").isNull());
        c->setBookmark(c->lastModified());
        QCOMPARE(c->field("description").toString(), QString(""));
        QVERIFY(c->field("datepurchased").isNull());
    }

    void fieldsByNameNeedAPendingRowAndAKnownName() {
        auto c = open("grouptable");
        QCOMPARE(errorOf([&] { c->setField("group", "x"); }), errors::UpdateWithoutEdit);
        QCOMPARE(errorOf([&] { c->field("nosuch"); }), errors::FieldNotFound);
        // Puts a row in edit first, so that the next error is about the unknown name and not about
        // the missing edit.
        c->edit();
        QCOMPARE(errorOf([&] { c->setField("nosuch", "x"); }), errors::FieldNotFound);
        QCOMPARE(c->fieldNames(), QStringList({"group"}));
    }

    // One control goes through both failures in turn: a refused refresh leaves it closed but able
    // to take new names and try again.
    void openingFailuresCarryTheirNumbers() {
        DataControl c("Data1");
        c.setDatabaseName(folder->path() + "/missing.mdb");
        c.setRecordSource("grouptable");
        QCOMPARE(errorOf([&] { c.refresh(); }), errors::FileNotFound);
        QVERIFY(!c.isOpen());
        c.setDatabaseName(folder->databasePath());
        c.setRecordSource("nosuchtable");
        QCOMPARE(errorOf([&] { c.refresh(); }), errors::TableNotFound);
        QVERIFY(!c.isOpen());
    }
};

// Runs the tests without a GUI application object, since nothing here shows a window.
QTEST_GUILESS_MAIN(TestDataControlTable)
#include "tst_datacontrol_table.moc"
