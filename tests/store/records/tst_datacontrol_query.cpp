// Query mode: parameters and dates in the condition, order, positions, pages read lazily and read
// again after being let go, grid cells and rows written in place, and rows added through a query.
#include <QtTest>

#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/reading/KeysetQuery.h"
#include "store/reading/ResultPages.h"
#include "store/records/DataControl.h"
#include "store/records/RowSource.h"
#include "store/records/SharedConnection.h"
#include "store/schema/Schema.h"
#include "tests/support/registers/EngineErrors.h"
#include "tests/support/registers/TestFolder.h"

using ostrel::store::DataControl;
using ostrel::store::KeysetQuery;
using ostrel::store::ResultPages;
using ostrel::store::ResultRow;
using ostrel::store::RowSource;
using ostrel::store::ShortDate;
using ostrel::test::errorOf;
namespace errors = ostrel::store::errors;

namespace {

// Pads the number to five digits so that text order equals number order: 7 gives ITEM-00007.
// Without the zeros ITEM-10 would sort before ITEM-2, and tests that expect itemName(i) at place i
// would fail.
QString itemName(int i) {
    return QString("ITEM-%1").arg(i, 5, 10, QChar('0'));
}

// The row at a place in the list, read as a grid reads it; none past the last.
ResultRow rowAt(const DataControl& c, int place) {
    const auto rows = c.rowSource().windowRows(RowSource::WindowRead::AtOffset, nullptr, place, 1);
    return rows.empty() ? ResultRow() : rows.front();
}

QVariantList valuesAt(const DataControl& c, int place) {
    return c.rowSource().shownValues(rowAt(c, place));
}

}  // namespace

// The tests share no rows: init() gives each one a new folder, which the test fills itself. Most
// then open a list through query() and read it back either by moving the control or, as a grid
// does, by place through its row source.
class TestDataControlQuery : public QObject {
    Q_OBJECT

    std::unique_ptr<ostrel::test::TestFolder> folder;

    // Returns a control that is already refreshed. An error in the refresh is raised out of here,
    // so the tests that expect one build their own control and wrap refresh() alone.
    std::unique_ptr<DataControl> query(const QString& text, const QVariantList& parameters = {}) {
        auto c = std::make_unique<DataControl>("Data7");
        c->setMode(DataControl::Mode::Query);
        c->setDatabaseName(folder->databasePath());
        c->setRecordSource(text, parameters);
        c->refresh();
        return c;
    }
    // Items in a scrambled stored order, so that an order by item is not the rowid order.
    void items(int count, int groups = 3) {
        // One transaction around the inserts saves a commit for each row, which matters with
        // thousands of them.
        folder->db().transaction([&] {
            for (int i = 0; i < count; ++i) {
                // Because 7919 is prime, i * 7919 modulo count meets each number below count once,
                // unless count is a multiple of 7919. With count 5 the order is 0, 4, 3, 2, 1.
                const int n = (i * 7919) % count;
                folder->exec(
                    "insert into itemtable (item, \"group\", description) values (?, ?, ?)",
                    {itemName(n), QString("G%1").arg(n % groups), QString("d%1").arg(n)});
            }
        });
    }
    void action(const QString& item, const QString& act, const QVariant& nextdate) {
        folder->exec("insert into ostreltable (item, actionreqd, nextdate) values (?, ?, ?)",
                     {item, act, nextdate});
    }
    // Reads a field from the first row to the end through the control's own moves, so the control
    // is left past the last row. A caller that needs a current row afterwards has to move to one.
    static QStringList column(DataControl& c, const QString& field) {
        QStringList seen;
        // With no rows the answer is an empty list, given before any move is tried.
        if (!c.hasCurrentRow()) return seen;
        c.moveFirst();
        while (!c.eof()) {
            seen << c.field(field).toString();
            c.moveNext();
        }
        return seen;
    }

private slots:
    void init() { folder = std::make_unique<ostrel::test::TestFolder>(); }
    void cleanup() { folder.reset(); }

    void aParameterSelectsItsOwnRows_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("apostrophe") << "O'Brien gauge" << QStringList{"Calibrate", "Clean"};
        QTest::newRow("quote and bracket") << "Bore \"x\" [2]" << QStringList{"Inspect"};
        // The comparison with the parameter ignores case, so this finds the same two rows as the
        // first case.
        QTest::newRow("case differs") << "o'brien GAUGE" << QStringList{"Calibrate", "Clean"};
        QTest::newRow("none") << "Nobody" << QStringList{};
    }
    void aParameterSelectsItsOwnRows() {
        QFETCH(QString, item);
        QFETCH(QStringList, actions);
        action("O'Brien gauge", "Clean", QVariant());
        action("Bore \"x\" [2]", "Inspect", QVariant());
        action("O'Brien gauge", "Calibrate", QVariant());
        action("Other", "Calibrate", QVariant());
        // Written as an SQL literal, the apostrophe has to be doubled; the same name given as a
        // parameter is passed as it is.
        folder->exec(
            "insert into historytable (item, actionreqd) values ('O''Brien gauge', 'Clean')");
        auto c = query("select * from ostreltable where item=?", {item});
        QCOMPARE(c->fieldNames().size(), 11);
        QStringList got = column(*c, "actionreqd");
        // The text has no order by, so the order of the rows is not part of the test. Sorting puts
        // Calibrate before Clean, as the data rows list them.
        got.sort();
        QCOMPARE(got, actions);
        auto h = query("select * from historytable where item=? order by item,actionreqd", {item});
        // The history table holds one row, for O'Brien gauge, so the two spellings of that name
        // find one row and the other items find none. The field is asked for as "Item" here, in
        // another case than in the text.
        QCOMPARE(column(*h, "Item").size(), item.contains("brien", Qt::CaseInsensitive) ? 1 : 0);
    }

    void aMissingParameterIsRefused() {
        DataControl c("Data6");
        c.setMode(DataControl::Mode::Query);
        c.setDatabaseName(folder->databasePath());
        c.setRecordSource("select * from itemtable where item=?");
        // Setting the text is accepted; the missing value is noticed when refresh() opens the
        // list, and the control stays closed.
        QCOMPARE(errorOf([&] { c.refresh(); }), errors::ParameterMissing);
        QVERIFY(!c.isOpen());
    }

    void overdueRowsOnOrBeforeTheDayInItemOrder() {
        const QDate today(2000, 8, 5);
        action("Zeta", "a", ShortDate::toIso(today));
        action("Alpha", "b", ShortDate::toIso(today.addDays(-400)));
        action("Mid", "c", ShortDate::toIso(today.addDays(1)));
        // A row without a date is neither before nor on the day, so Beta must not appear in the
        // lists below.
        action("Beta", "d", QVariant());
        action("Gamma", "e", ShortDate::toIso(today.addDays(-1)));
        // The closing bracket is left off so that each query can add its own ending: one with
        // "order by" directly after the bracket and no space, the other with a semicolon.
        const QString text =
            "select [item],[actionreqd] from ostreltable where [nextdate]<=datevalue(\"" +
            ShortDate::format(today) + "\"";
        auto sorted = query(text + ")order by item");
        QCOMPARE(sorted->fieldNames(), QStringList({"item", "actionreqd"}));
        QCOMPARE(column(*sorted, "item"), QStringList({"Alpha", "Gamma", "Zeta"}));
        auto later = query(text + ");");
        QStringList unsorted = column(*later, "item");
        unsorted.sort();
        QCOMPARE(unsorted, QStringList({"Alpha", "Gamma", "Zeta"}));
        // An equality on the date finds the row of that day alone, not Gamma from the day before.
        auto dueToday = query("select * from ostreltable where [nextdate]=datevalue(\"" +
                              ShortDate::format(today) + "\")");
        QCOMPARE(column(*dueToday, "item"), QStringList({"Zeta"}));
    }

    void aBareTableNameIsTheWholeTable() {
        items(5);
        auto c = query("itemtable");
        QCOMPARE(c->fieldNames().size(), 12);
        QCOMPARE(column(*c, "item").size(), 5);
        // Seeking and choosing an index belong to table mode. They are refused here although the
        // text is a bare table name, because the control is in query mode.
        QCOMPARE(errorOf([&] { c->seek(">=", "A"); }), errors::NotSupported);
        QCOMPARE(errorOf([&] { c->setIndex("itemindex"); }), errors::NotSupported);
    }

    void positionsFollowTheMovesAcrossPages() {
        // Three full pages and a part of a fourth, so the walk crosses page boundaries and ends
        // inside a page that is not full.
        const int n = 3 * ResultPages::PageSize + 17;
        items(n);
        auto c = query("select * from itemtable order by item");
        QCOMPARE(c->absolutePosition(), 0);
        for (int i = 0; i < n; ++i) {
            QCOMPARE(c->absolutePosition(), i);
            QCOMPARE(c->field("item").toString(), itemName(i));
            c->moveNext();
        }
        QVERIFY(c->eof());
        // Past the last row there is no position, and moveLast() then has to find the true last
        // place again.
        QCOMPARE(c->absolutePosition(), -1);
        c->moveLast();
        QCOMPARE(c->absolutePosition(), n - 1);
        c->movePrevious();
        QCOMPARE(c->field("item").toString(), itemName(n - 2));
        c->addNew();
        // A pending row has no place in the list. Cancelling it returns to the row that was
        // current before, at n - 2.
        QCOMPARE(c->absolutePosition(), -1);
        c->cancelUpdate();
        QCOMPARE(c->absolutePosition(), n - 2);
    }

    // A grid that follows a refresh takes the rows the refresh read and reads on from there: the
    // rows it gets are the list's first rows, in order, as a read from the first row gives them,
    // for lists shorter and longer than what the refresh read, and windows within and beyond a
    // page; and the held rows, also after reading on, are the ones read from the start again.
    void theRowsAfterARefreshAreTheListsFirstRows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("wanted");
        const QString byItem = "select * from itemtable order by item";
        const QString byGroup = "select item from itemtable order by [group]";
        // The cases are sized from these two constants, so they stay on either side of the chunk
        // and page limits if the constants change.
        const int chunk = ResultPages::ValueChunk, page = ResultPages::PageSize;
        QTest::newRow("a list shorter than the refresh's rows") << byItem << chunk - 5 << chunk + 9;
        QTest::newRow("fewer than the refresh read") << byItem << 3 * page << chunk - 1;
        QTest::newRow("a few past them") << byItem << 3 * page << chunk + 9;
        QTest::newRow("past them, the list ending sooner") << byItem << chunk + 4 << chunk + 9;
        QTest::newRow("a whole page") << byItem << 3 * page << page;
        QTest::newRow("more than a page") << byItem << 3 * page << page + 5;
        QTest::newRow("a list of one full page, more wanted") << byItem << page << page + 5;
        // With two groups over two pages of rows, the rows wanted share one key, so their order
        // rests on what breaks the tie and not on the key.
        QTest::newRow("equal keys, past the refresh's rows") << byGroup << 2 * page << chunk + 40;
    }
    void theRowsAfterARefreshAreTheListsFirstRows() {
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(int, wanted);
        items(rows, 2);
        auto c = query(text);
        // Rows are compared by rowid, which tells rows with equal keys apart where their order
        // field could not.
        const auto rowids = [](const std::vector<ResultRow>& read) {
            QList<qint64> ids;
            for (const ResultRow& r : read) ids << r.rowid;
            return ids;
        };
        // The reference is a separate read from the first row. It must give the smaller of the
        // list's length and the number wanted.
        const auto fresh =
            rowids(c->rowSource().windowRows(RowSource::WindowRead::First, nullptr, 0, wanted));
        QCOMPARE(int(fresh.size()), std::min(rows, wanted));
        QCOMPARE(rowids(c->rowSource().firstRowsOfRefresh(wanted)), fresh);
        // Read on once, the rows are held: asked again, the same rows come.
        QCOMPARE(rowids(c->rowSource().firstRowsOfRefresh(wanted)), fresh);
        // Checks the values as well as the identity, on the last row, which is the one furthest
        // from what the refresh itself read.
        QCOMPARE(c->rowSource().shownValues(c->rowSource().firstRowsOfRefresh(wanted).back()),
                 valuesAt(*c, int(fresh.size()) - 1));
    }

    void equalKeysAcrossPagesAreReadOnce_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("order by group") << "select * from itemtable order by [group]";
        QTest::newRow("order by group, item") << "select * from itemtable order by [group],item";
        QTest::newRow("no order") << "select item from itemtable";
    }
    void equalKeysAcrossPagesAreReadOnce() {
        QFETCH(QString, text);
        // With two groups, each run of equal keys is longer than two pages, so page boundaries
        // fall inside a run. Reading on by the key alone would skip or repeat rows there.
        const int n = 5 * ResultPages::PageSize + 3;
        items(n, 2);
        auto c = query(text);
        QStringList seen = column(*c, "item");
        QCOMPARE(int(seen.size()), n);
        // The count alone could hide one row read twice and another missed; the set of names shows
        // that no name repeats.
        QCOMPARE(int(QSet<QString>(seen.begin(), seen.end()).size()), n);
        if (text.contains("[group],item")) {
            QCOMPARE(seen.first(), itemName(0));
            // The last group holds the odd numbers, so the last row is the largest odd number
            // below n: with n = 7 that is 5, n - 2, and with n = 8 it is 7, n - 1.
            QCOMPARE(seen.last(), itemName(n % 2 ? n - 2 : n - 1));
        }
    }

    void nullableOrderFieldsStillReadEveryRowInOrder() {
        const int n = 2 * ResultPages::PageSize + 50;
        folder->db().transaction([&] {
            for (int i = 0; i < n; ++i)
                action(QString("I%1").arg(i), "a",
                       i % 5 == 0 ? QVariant()
                                  : QVariant(ShortDate::toIso(QDate(2001, 1, 1).addDays(i % 40))));
        });
        // A fifth of the rows have no date and the rest share a few dates, so pages have to
        // continue both within the rows without a date and within equal dates.
        auto c = query("select * from ostreltable order by nextdate");
        QStringList dates = column(*c, "nextdate");
        QCOMPARE(int(dates.size()), n);
        QStringList sorted = dates;
        // ISO dates sort as text in date order, and a missing date reads as empty text, which
        // sorts first, where the list has it too.
        std::stable_sort(sorted.begin(), sorted.end());
        QCOMPARE(dates, sorted);
        QVERIFY(dates.first().isEmpty());
    }

    // Rows on or before a day in another field's order: read by the order's index when many
    // rows match, found by the date's index and sorted when few do; the same rows either way.
    void onOrBeforeInAnotherOrder_data() {
        QTest::addColumn<int>("matching");
        QTest::newRow("few match") << 300;
        QTest::newRow("many match") << 2600;
        QTest::newRow("none match") << 0;
    }
    void onOrBeforeInAnotherOrder() {
        QFETCH(int, matching);
        const int n = 3000;
        const QDate day(2000, 8, 5);
        folder->db().transaction([&] {
            // The first rows, as many as should match, are dated from the day itself back to 49
            // days before it, the others from 1 to 50 days after. Row 0 falls on the day and so
            // tests the "on" in "on or before". The actions repeat over seven values, A0 to A6, so
            // there are long runs of equal keys.
            for (int i = 0; i < n; ++i)
                action(QString("I%1").arg(i), QString("A%1").arg((i * 31) % 7),
                       ShortDate::toIso(day.addDays(i < matching ? -(i % 50) : 1 + i % 50)));
        });
        auto c = query("select * from ostreltable where [nextdate]<=datevalue(\"" +
                       ShortDate::format(day) + "\")order by actionreqd");
        QStringList seen;
        QString previous;
        qint64 previousBookmark = 0;
        if (c->hasCurrentRow()) {
            while (!c->eof()) {
                const QString act = c->field("actionreqd").toString();
                QVERIFY(act >= previous);
                // Within one action the bookmarks must rise, so ties come in the same order
                // whichever way the rows are found.
                if (act == previous) QVERIFY(c->bookmark() > previousBookmark);
                QVERIFY(c->field("nextdate").toString() <= ShortDate::toIso(day));
                previous = act;
                previousBookmark = c->bookmark();
                seen << c->field("item").toString();
                c->moveNext();
            }
        }
        QCOMPARE(int(seen.size()), matching);
        QCOMPARE(int(QSet<QString>(seen.begin(), seen.end()).size()), matching);
    }

    // A list refreshed again and again may keep its way of reading for a while; when its rows
    // change from few matching to many (or back), each refresh still reads exactly the rows that
    // a newly opened list reads, in the same order.
    void onOrBeforeRefreshedWhileItsRowsChange_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("none, then many") << 0 << 2600;
        QTest::newRow("many, then few") << 2600 << 40;
    }
    void onOrBeforeRefreshedWhileItsRowsChange() {
        QFETCH(int, before);
        QFETCH(int, after);
        const int n = 3000;
        const QDate day(2000, 8, 5);
        // Redates the existing rows so that the first ones, as many as asked for, are due by the
        // day and the rest fall on the day after. The rows and their actions stay the same; only
        // which of them match changes.
        auto dueDates = [&](int matching) {
            folder->db().transaction([&] {
                for (int i = 0; i < n; ++i)
                    folder->exec("update ostreltable set nextdate = ? where item = ?",
                                 {ShortDate::toIso(day.addDays(i < matching ? -(i % 50) : 1)),
                                  QString("I%1").arg(i)});
            });
        };
        folder->db().transaction([&] {
            for (int i = 0; i < n; ++i)
                action(QString("I%1").arg(i), QString("A%1").arg((i * 31) % 7), QVariant());
        });
        dueDates(before);
        const QString text = "select * from ostreltable where [nextdate]<=datevalue(\"" +
                             ShortDate::format(day) + "\")order by actionreqd";
        auto kept = query(text);
        QCOMPARE(int(column(*kept, "item").size()), before);
        dueDates(after);
        // More than one refresh, because a way of reading that was kept may be given up at a later
        // one. Each result is compared, order included, with a list opened at that moment.
        for (int refresh = 0; refresh < 3; ++refresh) {
            kept->refresh();
            const QStringList seen = column(*kept, "item");
            QCOMPARE(int(seen.size()), after);
            QCOMPARE(seen, column(*query(text), "item"));
        }
    }

    // The pages a query's positions are read in (what moves and bookmarks count by).
    void rowsAreFetchedLazilyAndEvictedPagesReadAgain() {
        const int n = 20 * ResultPages::PageSize;
        items(n);
        const auto handle =
            ostrel::store::SharedConnection::open(folder->databasePath()).connection;
        QStringList fields;
        for (const auto& f : ostrel::store::Schema::table("itemtable")->fields) fields << f.name;
        // The query is built on the connection and the pages on the query, so they are declared in
        // that order and destroyed in the reverse one.
        KeysetQuery keys(*handle, {"itemtable", fields, {"item"}, {}, {}, false, false});
        ResultPages rows(keys);
        // Gives back the values and not the row pointer, because the page behind a pointer can be
        // let go by a later read. A place past the end has no row and gives an empty list.
        const auto valuesOf = [&](int row) {
            const ResultRow* r = rows.row(row);
            return r ? r->values.toList() : QVariantList();
        };
        const QVariantList first = valuesOf(0);
        // Asking for row 0 reads one chunk and not a whole page.
        QCOMPARE(rows.knownCount(), ResultPages::ValueChunk);
        QVERIFY(!rows.atEnd());
        // Asks for just the rest of the first page, so the next fetchMore() has to start a new
        // one.
        rows.fetchMore(ResultPages::PageSize - rows.knownCount());
        QCOMPARE(rows.knownCount(), ResultPages::PageSize);
        rows.fetchMore();
        QVERIFY(rows.knownCount() > ResultPages::PageSize);
        while (!rows.atEnd()) rows.fetchMore();
        QCOMPARE(rows.knownCount(), n);
        QCOMPARE(first.value(0).toString(), itemName(0));
        // Walking all the rows holds only a window of pages; row 0 comes back from its anchor.
        for (int row = 0; row < n; row += 97)
            QCOMPARE(valuesOf(row).value(0).toString(), itemName(row));
        // The list has twenty pages and the walk touched each of them, yet no more than the window
        // may still be held.
        QVERIFY(rows.heldPages() <= ResultPages::Window);
        // Reads row 0 after its page was let go and compares it with the values taken at the
        // start.
        QCOMPARE(valuesOf(0), first);
        QCOMPARE(valuesOf(n - 1).value(0).toString(), itemName(n - 1));
        QVERIFY(valuesOf(n).isEmpty());
    }

    void aGridCellIsStoredOrRefusedWithNothingStored_data() {
        // A number of 0 means the value is stored; any other is the error expected, with the table
        // unchanged.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("number");
        QTest::newRow("text") << "description" << QVariant("Bench drill") << 0;
        QTest::newRow("empty date") << "datepurchased" << QVariant("") << 0;
        QTest::newRow("date") << "datepurchased" << QVariant("2001-02-03") << 0;
        QTest::newRow("no date") << "datepurchased" << QVariant("2001-02-30")
                                 << errors::InvalidDate;
        QTest::newRow("too long") << "serialno" << QVariant(QString(31, 'x'))
                                  << errors::TextTooLong;
        // The value is the name of another stored item, so the refusal comes from the uniqueness
        // of item and not from the text itself.
        QTest::newRow("duplicate item")
            << "item" << QVariant(itemName(1)) << errors::DuplicateValue;
        QTest::newRow("empty item") << "item" << QVariant() << errors::FieldRequired;
        QTest::newRow("no such field") << "nosuch" << QVariant("x") << errors::FieldNotFound;
    }
    void aGridCellIsStoredOrRefusedWithNothingStored() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(int, number);
        items(600);
        // Gives the row a date beforehand, so that the "empty date" case has something to clear
        // and a refused date has something to preserve.
        folder->exec("update itemtable set datepurchased = '1999-09-09' where item = ?",
                     {itemName(300)});
        auto c = query("select * from itemtable order by item");
        const QVariantList before = valuesAt(*c, 300);
        // Is -1 for the field that does not exist, and the checks below then leave out reading
        // that column.
        const int column = int(c->fieldNames().indexOf(field));
        // Both calls are inside, since a value may be refused when it is set or when it is
        // written.
        QCOMPARE(errorOf([&] {
                     c->rowSource().setPendingCell(rowAt(*c, 300), field, value);
                     c->rowSource().writePendingCells();
                 }),
                 number);
        // Finds the row by its item or by its description, so it is still found when the edit has
        // changed one of the two.
        const QVariant inFile =
            column < 0
                ? QVariant()
                : folder->scalar(QString("select \"%1\" from itemtable where id = (select id "
                                         "from itemtable where item = ? or description = 'd300')")
                                     .arg(field),
                                 {itemName(300)});
        if (number) {
            // A refused value must not stay pending, or it would be tried again with the next
            // write.
            QVERIFY(!c->rowSource().hasPendingCells());
            QCOMPARE(valuesAt(*c, 300), before);
            if (column >= 0) QCOMPARE(inFile, before.value(column));
        } else {
            // Empty text is stored as no value, so the expected result is null and not an empty
            // string.
            const QVariant expected = value.toString().isEmpty() ? QVariant() : value;
            QCOMPARE(inFile, expected);
            QCOMPARE(valuesAt(*c, 300).value(column), expected);
        }
    }

    void aGridCellOnTheCurrentRowShowsIt() {
        items(10);
        auto c = query("select * from itemtable order by item");
        c->moveNext();
        // Place 1 is right for both writes: the first changes a field outside the order, so the
        // row has not moved when the second looks it up.
        const auto write = [&](const QString& field, const QString& value) {
            c->rowSource().setPendingCell(rowAt(*c, 1), field, value);
            c->rowSource().writePendingCells();
        };
        write("description", "changed");
        QCOMPARE(c->field("description").toString(), QString("changed"));
        QCOMPARE(c->absolutePosition(), 1);
        write("item", "AAA-first");  // an ordering field: the row moves to its new place
        QCOMPARE(c->field("item").toString(), QString("AAA-first"));
        QCOMPARE(c->absolutePosition(), 0);
        QCOMPARE(valuesAt(*c, 0).value(0).toString(), QString("AAA-first"));
    }

    void deleteRowAndDeleteCurrentInQueryMode() {
        const int n = 2 * ResultPages::PageSize + 10;
        items(n);
        auto c = query("select * from itemtable order by item");
        c->moveLast();  // every position known
        c->moveFirst();
        // Deletes a row ahead of the current one. Later rows move up a place, so place 5 now holds
        // item 6 while the control stays on item 0.
        c->rowSource().deleteRow(rowAt(*c, 5));
        QCOMPARE(folder->count("itemtable"), n - 1);
        QCOMPARE(valuesAt(*c, 5).value(0).toString(), itemName(6));
        QCOMPARE(c->field("item").toString(), itemName(0));
        for (int i = 0; i < 300; ++i) c->moveNext();  // past the page boundary
        // Three hundred moves from item 0 reach place 300, which holds item 301 because item 5 is
        // gone.
        QCOMPARE(c->field("item").toString(), itemName(301));
        c->deleteCurrent();
        QVERIFY(!c->hasCurrentRow());
        QCOMPARE(c->absolutePosition(), -1);
        // After deleting the current row, item 301, the next move goes to the row that took its
        // place: item 302, now at place 300.
        c->moveNext();
        QCOMPARE(c->field("item").toString(), itemName(302));
        QCOMPARE(c->absolutePosition(), 300);
        // Going back from there reaches item 300, so neither direction skips a row or meets the
        // deleted one.
        c->movePrevious();
        QCOMPARE(c->field("item").toString(), itemName(300));
        QCOMPARE(valuesAt(*c, 300).value(0).toString(), itemName(302));
    }

    void rowsAddedThroughAQueryAndFoundByBookmark() {
        // A row for the same item in the other table, which must not show up in the history list.
        action("Lathe", "Oil", QVariant());
        auto h =
            query("select * from historytable where item=? order by item,actionreqd", {"Lathe"});
        QVERIFY(!h->hasCurrentRow());
        for (const char* act : {"Oil", "Calibrate"}) {
            h->addNew();
            // No controls are bound in this test, so the new row gets its values through setField
            // alone.
            h->setField("item", "Lathe");
            h->setField("actionreqd", QString(act));
            h->setField("date", "2000-08-05");
            h->setField("operative", "Fitter");
            h->update();
        }
        QCOMPARE(folder->count("historytable"), 2);
        h->refresh();
        // The rows were added with Oil first; the refreshed list puts them in the order of the
        // query.
        QCOMPARE(column(*h, "actionreqd"), QStringList({"Calibrate", "Oil"}));
        // The last row written was Calibrate, which the order puts at place 0. Reading the column
        // left the control past the end, and the bookmark brings it back to a row.
        h->setBookmark(h->lastModified());
        QCOMPARE(h->field("actionreqd").toString(), QString("Calibrate"));
        QCOMPARE(h->absolutePosition(), 0);
        QCOMPARE(h->field("date").toString(), QString("2000-08-05"));
    }

    void aSyntaxErrorInTheTextIsRefused() {
        DataControl c("Data1");
        c.setMode(DataControl::Mode::Query);
        c.setDatabaseName(folder->databasePath());
        // A semicolon at the end of the text is accepted elsewhere in these tests; here a second
        // statement follows it, and the refresh refuses the whole text.
        c.setRecordSource("select * from itemtable; drop table itemtable");
        QVERIFY(errorOf([&] { c.refresh(); }) != 0);
        QVERIFY(!c.isOpen());
        QCOMPARE(folder->count("itemtable"), 0);
    }
};

// Runs without a GUI application, as the tests use the control and its row source with no widgets.
QTEST_GUILESS_MAIN(TestDataControlQuery)
#include "tst_datacontrol_query.moc"
