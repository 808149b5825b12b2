/*
 * Checks the current layout itself: that a new file holds the tables, fields and indexes that
 * Schema describes, that the rules in the database refuse and accept the right values, and that
 * the queries find their indexes. The tests work on a register in a TestFolder of their own,
 * mostly through its handle, while some open further handles or create files themselves. SQL is
 * sent straight to the database, so a refusal comes from the layout's rules and reaches the test
 * as an EngineError with a number and a text. Dates in those texts follow the locale that is set
 * before the first test.
 */
#include <QtTest>

#include <QFile>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/layout/DatabaseFile.h"
#include "store/layout/RegisterOpener.h"
#include "store/reading/SqlText.h"
#include "store/schema/AuditTables.h"
#include "store/schema/CalibrationTables.h"
#include "store/schema/EarlierLayouts.h"
#include "store/schema/ReminderTables.h"
#include "store/schema/Schema.h"
#include "store/schema/TraceabilityTables.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::Schema;
namespace errors = store::errors;

// Qt Test calls initTestCase once before the other slots. A slot with _data in its name supplies
// the rows for its partner and is not a test in itself.
class SchemaTest : public QObject {
    Q_OBJECT

private slots:
    // The expected texts hold dates in the American order, such as 12/31/9999, so the locale must
    // not depend on the machine that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void fileHoldsTheLayout();
    void layoutTextIsThatOfItsVersion();
    void namesMatchWithoutRegardToCase();
    void refusedWrites_data();
    void refusedWrites();
    void acceptedWrites_data();
    void acceptedWrites();
    void textsAreNeverNull();
    void queriesUseTheIndexes_data();
    void queriesUseTheIndexes();
    void openingFailures();
    void createRefusesAnExistingFile();
    void writesAreSeenByAnotherHandleAtOnce();
    void demoRegister();
};

// Compares the file with the description in Schema, table by table: the fields by name and order,
// the indexes by owner and uniqueness.
void SchemaTest::fileHoldsTheLayout() {
    OSTREL_FILE_ONLY();
    test::TestFolder folder;
    QCOMPARE(int(Schema::baseTables().size()), 11);
    // Counting all the groups of tables shows that none was left out of Schema::tables() and that
    // none appears there without belonging to a group.
    QCOMPARE(Schema::tables().size(),
             11 + store::calibrationTables().size() + store::traceabilityTables().size() +
                 store::reminderTables().size() + store::AuditTables::tables().size());
    for (const store::TableDef& t : Schema::tables()) {
        QStringList columns;
        auto st =
            folder.db().prepare(QString("select name from pragma_table_info('%1')").arg(t.name));
        while (st->step()) columns << st->value(0).toString();
        // The order of this list is the order in the file: the row key, the fields as described,
        // the order keys, and last the row version where the table has one. A field added in
        // another place fails the comparison.
        QStringList expected{Schema::rowKey()};
        for (const auto& f : t.fields) expected << f.name;
        // The order keys the layer writes, every one (the file computes the keys of the unique
        // fields in their guards, not here).
        for (const auto& f : t.fields)
            if (Schema::isKeyed(t.name, f.name)) expected << Schema::keyField(f.name);
        if (Schema::hasRowVersion(t.name)) expected << Schema::rowVersion();
        QCOMPARE(columns, expected);
        for (const store::IndexDef& i : t.indexes) {
            // SQLite keeps index names unique across the whole database, not for each table, so
            // the file uses a name that also holds the table's: itemindex of ostreltable is stored
            // as ostreltable_itemindex.
            const QString stored = Schema::storedIndexName(t.name, i.name);
            QCOMPARE(
                folder
                    .scalar("select tbl_name from sqlite_master where type = 'index' and name = ?",
                            {stored})
                    .toString(),
                t.name);
            // Asked through the table, so an index of the right name on another table would not be
            // found here.
            QCOMPARE(folder
                         .scalar("select \"unique\" from pragma_index_list(?) where name = ?",
                                 {t.name, stored})
                         .toBool(),
                     i.unique);
        }
    }
    QVERIFY(Schema::table("statustable")->indexes.empty());
    // The description lists no index for historytable, yet the file has historytable_itemindex,
    // which is looked for below.
    QVERIFY(Schema::table("historytable")->indexes.empty());
    // itemtable and ostreltable each have an index named itemindex: they stand apart in the file.
    QVERIFY(Schema::storedIndexName("itemtable", "itemindex") !=
            Schema::storedIndexName("ostreltable", "itemindex"));
    QCOMPARE(folder
                 .scalar("select count(*) from sqlite_master where type = 'index' and name in "
                         "('ostreltable_nextdateindex', 'historytable_itemindex')")
                 .toInt(),
             2);
}

namespace {

// Reads the kept text of a layout and gives its statements, or an empty list if the file can't be
// opened or doesn't end as it should. A statement must not hold a semicolon followed by a line
// break inside it, because the text is cut there.
QStringList keptStatements(int version) {
    QFile kept(QStringLiteral(OSTREL_SOURCE_DIR "/tests/store/schema/layout%1.sql").arg(version));
    if (!kept.open(QIODevice::ReadOnly)) return {};
    QStringList statements = QString::fromUtf8(kept.readAll()).split(QStringLiteral(";\n"));
    // A text that ends in a semicolon and a line break leaves an empty piece after the last cut:
    // "A;\nB;\n" gives A, B and an empty text. Anything else there means the last statement was
    // not closed.
    if (statements.takeLast() != QString()) return {};
    return statements;
}

// An empty expected list stands for a kept file that couldn't be read, so it fails here instead of
// matching an empty layout. The sizes are compared before the loop because it uses the same index
// for both lists.
void compareStatements(const QStringList& statements, const QStringList& expected) {
    QVERIFY(!expected.isEmpty());
    QCOMPARE(statements.size(), expected.size());
    for (qsizetype i = 0; i < statements.size(); ++i) QCOMPARE(statements[i], expected[i]);
}

}  // namespace

// Files of this layout version are checked against its statements word for word, so a statement
// that reads otherwise is a new version: the text of version 5 is kept beside this test, and
// those of versions 4 and 3, which files of those versions are recognised by.
void SchemaTest::layoutTextIsThatOfItsVersion() {
    // The number is written out on purpose: raising it in Schema fails this line, and the kept
    // texts below have to follow.
    QCOMPARE(Schema::LayoutVersion, 5);
    compareStatements(Schema::createStatements(), keptStatements(5));
    // Earlier texts are fixed for good, since files written with them still exist and have to be
    // recognised.
    compareStatements(store::EarlierLayouts::statements(4), keptStatements(4));
    compareStatements(store::EarlierLayouts::statements(3), keptStatements(3));
}

// Looks up tables, fields and indexes in mixed case. The name that comes back is always spelled as
// in the description, not as it was asked for.
void SchemaTest::namesMatchWithoutRegardToCase() {
    const store::TableDef* t = Schema::table("OstrelTable");
    QVERIFY(t);
    QCOMPARE(t->name, QString("ostreltable"));
    QCOMPARE(t->field("Item")->name, QString("item"));
    QCOMPARE(t->fieldIndex("NEXTDATE"), 6);
    QCOMPARE(t->index("ItemIndex")->field, QString("item"));
    // These names exist, but in other tables: groupindex belongs to grouptable and description to
    // itemtable. A lookup must stay within its own table, and it answers with a null pointer, or
    // with -1 where a position is asked for.
    QVERIFY(!t->index("groupindex"));
    QVERIFY(!t->field("description"));
    QCOMPARE(t->fieldIndex("description"), -1);
    QVERIFY(!Schema::table("nosuchtable"));
    QCOMPARE(Schema::table("itemtable")->field("description")->size, 50);
}

// Each row is one statement that the rules must refuse, with the values to bind, the error number,
// and a piece of the text that shows the right table or field was blamed.
void SchemaTest::refusedWrites_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("mentions");

    const QString item = "insert into itemtable (item, datepurchased) values (?, ?)";
    QTest::newRow("empty item") << item << QVariantList{"", QVariant()} << errors::FieldRequired
                                << "'item' of itemtable";
    // A null and an empty text are refused alike, with the same number.
    QTest::newRow("null item") << item << QVariantList{QVariant(), QVariant()}
                               << errors::FieldRequired << "'item' of itemtable";
    QTest::newRow("duplicate item")
        << item << QVariantList{"MIC-001", QVariant()} << errors::DuplicateValue << "itemtable";
    // refusedWrites() puts MIC-001 and Lathe into the table first, so this differs from an
    // existing item only in its case.
    QTest::newRow("duplicate item in other case")
        << item << QVariantList{"mic-001", QVariant()} << errors::DuplicateValue << "item";
    // 2001 is no leap year. The text has the right form, so the rule has to know the calendar and
    // not only the pattern.
    QTest::newRow("no 29 February in 2001")
        << item << QVariantList{"X", "2001-02-29"} << errors::InvalidDate << "'datepurchased'";
    // One day before the first date allowed, 0100-01-01. The text names both ends of the range;
    // this row looks for the lower and the next one for the upper.
    QTest::newRow("before year 100")
        << item << QVariantList{"X", "0099-12-31"} << errors::InvalidDate << "1/1/0100";
    QTest::newRow("no date at all")
        << item << QVariantList{"X", "abc"} << errors::InvalidDate << "12/31/9999";
    // An empty text is not the same as no date. Only a null leaves a date open, as the accepted
    // row "no date" shows.
    QTest::newRow("empty date text")
        << item << QVariantList{"X", ""} << errors::InvalidDate << "datepurchased";
    QTest::newRow("date with time")
        << item << QVariantList{"X", "2001-01-01 10:00"} << errors::InvalidDate << "datepurchased";
    // Dates are compared as texts, which works only with two digits for month and day: '2001-1-1'
    // would sort after '2001-09-30', because 1 sorts after 0.
    QTest::newRow("date not padded")
        << item << QVariantList{"X", "2001-1-1"} << errors::InvalidDate << "datepurchased";
    // The value is bound as an integer, so the rule must look at the kind of the value as well as
    // its digits.
    QTest::newRow("date as a number")
        << item << QVariantList{"X", 20010101} << errors::InvalidDate << "datepurchased";
    // One character over the limit; the accepted row "full widths" has exactly 30.
    QTest::newRow("item too long") << item << QVariantList{QString(31, 'x'), QVariant()}
                                   << errors::TextTooLong << "at most 30";
    // The letter takes two bytes in UTF-8, so these 51 characters are 102 bytes. The limit counts
    // characters: 50 of the same letter are accepted, though they are 100 bytes.
    QTest::newRow("description too long")
        << "insert into itemtable (item, description) values ('X', ?)"
        << QVariantList{QString(51, QChar(0x00e9))} << errors::TextTooLong
        << "'description' of itemtable (at most 50";
    QTest::newRow("history result too long")
        << "insert into historytable (results) values (?)" << QVariantList{QString(101, 'r')}
        << errors::TextTooLong << "results";
    QTest::newRow("next date invalid")
        << "insert into ostreltable (item, nextdate) values ('X', ?)" << QVariantList{"2025-13-01"}
        << errors::InvalidDate << "'nextdate' of ostreltable";
    QTest::newRow("empty method") << "insert into methods (method) values (?)" << QVariantList{""}
                                  << errors::FieldRequired << "'method' of methods";
    QTest::newRow("duplicate method")
        << "insert into methods (method) values (?)" << QVariantList{"VISUAL"}
        << errors::DuplicateValue << "methods";
    QTest::newRow("days not a number")
        << "insert into periodtable (period, days) values ('P', ?)" << QVariantList{"weekly"}
        << errors::InvalidNumber << "'days' of periodtable";
    // A byte array is bound as a blob, which must not pass for a number.
    QTest::newRow("days a blob") << "insert into periodtable (period, days) values ('P', ?)"
                                 << QVariantList{QByteArray("\x01", 1)} << errors::InvalidNumber
                                 << "days";
    // The same test for six reference tables, written as table and field with a dot between. The
    // field is quoted in the statement because group is a word of SQL.
    for (const char* t :
         {"grouptable.group", "locationtable.location", "departmenttable.department",
          "statustable.status", "operativetable.operative", "periodtable.period"}) {
        const QStringList tf = QString(t).split('.');
        QTest::newRow(qPrintable("empty " + tf[1]))
            << QString("insert into %1 (\"%2\") values (?)").arg(tf[0], tf[1]) << QVariantList{""}
            << errors::FieldRequired << QString("'%1' of %2").arg(tf[1], tf[0]);
    }
    // The rule against duplicates must hold for updates too: Lathe can't take a name that matches
    // MIC-001 in another case.
    QTest::newRow("renaming an item onto another")
        << "update itemtable set item = ? where item = 'Lathe'" << QVariantList{"Mic-001"}
        << errors::DuplicateValue << "itemtable";
    QTest::newRow("emptying an item") << "update itemtable set item = ? where item = 'Lathe'"
                                      << QVariantList{""} << errors::FieldRequired << "item";
}

// Sends a statement that must fail, then checks the error and that nothing was left behind in the
// table or, for a file, in any other.
void SchemaTest::refusedWrites() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(int, number);
    QFETCH(QString, mentions);
    test::TestFolder folder;
    folder.exec("insert into itemtable (item) values ('MIC-001'), ('Lathe')");
    folder.exec("insert into methods (method) values ('Visual')");
    // A file's handle also counts every row its statements changed, rules' rows included.
    const bool file = !folder.db().onServer();
    // total_changes() counts the rows changed since the connection was opened, those changed by
    // triggers included. The value is noted after the two inserts above, so any later difference
    // comes from the refused statement.
    const int before = file ? folder.scalar("select total_changes()").toInt() : 0;
    try {
        folder.exec(sql, values);
        QFAIL("the write was accepted");
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number(), number);
        // A server reads a literal of the wrong kind before any rule sees it, and its message
        // names no field.
        if (file || number != errors::InvalidNumber)
            QVERIFY2(e.text().contains(mentions), qPrintable(e.text()));
    }
    if (file) QCOMPARE(folder.scalar("select total_changes()").toInt(), before);
    // Still MIC-001 and Lathe.
    QCOMPARE(folder.count("itemtable"), 2);
}

// The counterpart of the refused rows: values that lie exactly on a limit, and values that look
// wrong but are allowed. Together the two tables fix each limit from both sides where both have a
// row for it.
void SchemaTest::acceptedWrites_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    const QString item =
        "insert into itemtable (item, description, datepurchased) values (?, ?, ?)";
    QTest::newRow("no date") << item << QVariantList{"A", "", QVariant()};
    QTest::newRow("first date") << item << QVariantList{"B", "", "0100-01-01"};
    QTest::newRow("last date") << item << QVariantList{"C", "", "9999-12-31"};
    // 2000 is a leap year although it is a full century, because it divides by 400.
    QTest::newRow("leap day") << item << QVariantList{"D", "", "2000-02-29"};
    QTest::newRow("full widths") << item
                                 << QVariantList{QString(30, 'i'), QString(50, QChar(0x00e9)),
                                                 QVariant()};
    // The apostrophes travel as bound values and need no doubling.
    QTest::newRow("apostrophe") << item << QVariantList{"O'Brien's Gauge", "it's", QVariant()};
    // supplier and memo have no width as item and description do, so long texts must go in uncut
    // by any rule.
    QTest::newRow("long supplier")
        << "insert into itemtable (item, supplier, memo) values ('E', ?, ?)"
        << QVariantList{QString(5000, 's'), QString(70000, 'm')};
    // acceptedWrites() has already stored this group. Group names may repeat, unlike items and
    // methods.
    QTest::newRow("duplicate group name")
        << "insert into grouptable (\"group\") values (?)" << QVariantList{"Measuring"};
    // An action's name may be empty, while the names of groups, places, statuses and the like may
    // not.
    QTest::newRow("empty action name")
        << "insert into actiontable (action) values (?)" << QVariantList{""};
    QTest::newRow("days whole") << "insert into periodtable (period, days) values ('W', ?)"
                                << QVariantList{7};
    // Digits in a text count as a number here; "weekly" in the refused rows does not.
    QTest::newRow("days as text digits")
        << "insert into periodtable (period, days) values ('W', ?)" << QVariantList{"30"};
    QTest::newRow("days fraction")
        << "insert into periodtable (period, days) values ('W', ?)" << QVariantList{1.5};
    QTest::newRow("days empty") << "insert into periodtable (period, days) values ('W', ?)"
                                << QVariantList{QVariant()};
    // Without any values every field takes its default, so this shows that the defaults satisfy
    // the table's own rules.
    QTest::newRow("empty scheduled action")
        << "insert into ostreltable default values" << QVariantList{};
    QTest::newRow("empty history row")
        << "insert into historytable default values" << QVariantList{};
}

void SchemaTest::acceptedWrites() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    test::TestFolder folder;
    folder.exec("insert into grouptable (\"group\") values ('Measuring')");
    // The 1 is the row of the statement itself. Rows that triggers add are not part of it.
    QCOMPARE(folder.db().execute(sql, values), 1);
}

// A text that is left out is stored as an empty text, while a date that is left out stays null.
// Queries may therefore compare texts without caring for nulls.
void SchemaTest::textsAreNeverNull() {
    test::TestFolder folder;
    folder.exec("insert into itemtable (item) values ('A')");
    QCOMPARE(folder
                 .scalar("select count(*) from itemtable where description = '' and memo = '' "
                         "and datepurchased is null")
                 .toInt(),
             1);
    try {
        // Writing a null on purpose must fail, since the default helps only when the field isn't
        // named at all.
        folder.exec("update itemtable set description = ?", {QVariant()});
        QFAIL("a null text was stored");
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number(), errors::FieldRequired);
    }
}

// The queries are in the form the program writes them, with names in brackets, dates through
// datevalue and sometimes no blank before order by. The index is given by its name in the file.
void SchemaTest::queriesUseTheIndexes_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("index");
    QTest::newRow("overdue")
        << "select [item],[actionreqd] from ostreltable where [nextdate]<=datevalue(\"1/1/2025\");"
        << "ostreltable_nextdateindex";
    QTest::newRow("schedules by due date")
        << "select * from ostreltable where [nextdate]<=datevalue(\"1/1/2025\")order by nextdate"
        << "ostreltable_nextdateindex";
    QTest::newRow("item details") << "select item,description from itemtable where item = ?"
                                  << "itemtable_itemindex";
    QTest::newRow("history of an item")
        << "select * from historytable where item = ? order by item, actionreqd"
        << "historytable_itemindex";
    QTest::newRow("actions of an item") << "select * from ostreltable where item = ?"
                                        << "ostreltable_itemindex";
    QTest::newRow("period by name") << "select * from periodtable where period = ?"
                                    << "periodtable_periodindex";
}

// Asks SQLite how it would run each query instead of timing it. The plan is made without reading
// rows, so no data is needed.
void SchemaTest::queriesUseTheIndexes() {
    OSTREL_FILE_ONLY();
    QFETCH(QString, query);
    QFETCH(QString, index);
    test::TestFolder folder;
    const store::SqlQuery q = store::SqlText::parse(query);
    QStringList plan;
    // The query is first turned into SQLite's own SQL, because brackets and datevalue are handled
    // by SqlText. The fourth column of each row of the plan, value(3), holds its description.
    auto st = folder.db().prepare("explain query plan " + q.statementText(folder.db().dialect()));
    st->bindAll(q.boundValues({"x"}));
    while (st->step()) plan << st->value(3).toString();
    const QString text = plan.join(" | ");
    // SQLite uses the second wording when the index holds every field the query needs and the
    // table itself isn't read.
    QVERIFY2(
        text.contains("USING INDEX " + index) || text.contains("USING COVERING INDEX " + index),
        qPrintable(text));
    // This appears in the plan when SQLite has to sort the rows itself. Its absence shows that the
    // index also gives the order asked for, as in the history of an item, sorted by item and
    // actionreqd.
    QVERIFY2(!text.contains("TEMP B-TREE"), qPrintable(text));
}

void SchemaTest::openingFailures() {
    OSTREL_FILE_ONLY();
    test::TestFolder folder(test::TestFolder::Contents::NoDatabase);
    const QString path = folder.databasePath();
    // Gives the error as a value so that it can be compared outside the handler. An opening that
    // succeeds gives number 0, which matches none of the errors expected below.
    const auto failure = [&](store::Connection::Access access) -> store::EngineError {
        try {
            store::Connection c = store::RegisterOpener::open(path, access);
        } catch (const store::EngineError& e) {
            return e;
        }
        return store::EngineError(0, "opened");
    };
    store::EngineError missing = failure(store::Connection::Access::ReadWrite);
    QCOMPARE(missing.number(), errors::FileNotFound);
    QVERIFY(missing.text().contains(path));
    QVERIFY(!QFile::exists(path));  // never created

    // 8192 bytes of one letter have no SQLite header, so the file must be refused whatever the
    // handle is for.
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'j'));
    // Closed first, so that the bytes have left the buffer before the file is opened by the
    // system.
    junk.close();
    QCOMPARE(failure(store::Connection::Access::ReadOnly).number(), errors::NotADatabase);
    QCOMPARE(failure(store::Connection::Access::ReadWrite).number(), errors::NotADatabase);

    // DatabaseFile::create() refuses a path that already has a file, so the junk has to go first.
    QVERIFY(QFile::remove(path));
    store::DatabaseFile::create(path);
    {
        // The reader has a block of its own so that it is closed before the next handle is opened.
        store::Connection reader =
            store::RegisterOpener::open(path, store::Connection::Access::ReadOnly);
        try {
            reader.execute("insert into grouptable (\"group\") values ('G')");
            QFAIL("a read-only handle wrote");
        } catch (const store::EngineError& e) {
            QCOMPARE(e.number(), errors::ReadOnly);
        }
    }
    store::Connection db = store::RegisterOpener::open(path);
    QCOMPARE(db.prepare("pragma journal_mode")->step(), true);
    auto mode = db.prepare("pragma journal_mode");
    mode->step();
    // With this journal mode a finished transaction is in the database file itself and not in a
    // second file beside it.
    QCOMPARE(mode->value(0).toString(), QString("delete"));
    try {
        db.execute("select * from nosuchtable");
        QFAIL("no error");
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number(), errors::TableNotFound);
    }
    try {
        db.execute("select colour from itemtable");
        QFAIL("no error");
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number(), errors::FieldNotFound);
    }
}

// Creating a register must not replace one that exists, and must not make the folders that lead to
// it.
void SchemaTest::createRefusesAnExistingFile() {
    OSTREL_FILE_ONLY();
    test::TestFolder folder;
    folder.exec("insert into grouptable (\"group\") values ('Kept')");
    try {
        store::DatabaseFile::create(folder.databasePath());
        QFAIL("an existing file was overwritten");
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number(), errors::DatabaseExists);
    }
    // The row stored before the attempt is still there, so the file was neither emptied nor
    // replaced.
    QCOMPARE(folder.count("grouptable"), 1);
    try {
        store::DatabaseFile::create(folder.path() + "/no/such/folder/ostrel.mdb");
        QFAIL("a file was written into no folder");
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number(), errors::IoError);
    }
}

void SchemaTest::writesAreSeenByAnotherHandleAtOnce() {
    test::TestFolder folder;
    store::Connection writer = store::RegisterOpener::open(folder.databasePath());
    // Prepared before the write and stepped after it. A statement starts to read at its first
    // step, so it has to see the new row.
    auto reading = folder.db().prepare("select item from itemtable");
    writer.execute("insert into itemtable (item) values ('A')");
    QVERIFY(reading->step());  // a reader opened before the write sees it
    // Ends the read. On a file, a statement left in the middle of its rows keeps a shared lock,
    // and the writer below couldn't commit.
    reading->reset();
    // A failed transaction leaves nothing behind.
    QVERIFY_THROWS_EXCEPTION(store::EngineError, writer.transaction([&] {
        // This insert succeeds and the next one fails, because 'a' matches the 'A' already stored.
        // The transaction must take back both, so the count stays at 1.
        writer.execute("insert into itemtable (item) values ('B')");
        writer.execute("insert into itemtable (item) values ('a')");
    }));
    QCOMPARE(folder.count("itemtable"), 1);
    writer.transaction([&] { writer.execute("insert into itemtable (item) values ('C')"); });
    QCOMPARE(folder.count("itemtable"), 2);
}

void SchemaTest::demoRegister() {
    // A fixed day keeps the result the same on every run. The days after it also cross 29
    // February: seven days on is 5 March and thirty days on is 28 March.
    const QDate today(2024, 2, 27);
    test::TestFolder folder;
    store::DatabaseFile::fillDemo(folder.databasePath(), today);
    const int items = folder.count("itemtable");
    QVERIFY(items >= 25 && items <= 40);
    for (const char* t :
         {"grouptable", "locationtable", "departmenttable", "statustable", "actiontable",
          "operativetable", "methods", "periodtable", "ostreltable", "historytable"})
        QVERIFY2(folder.count(t) > 0, t);
    QCOMPARE(folder.scalar("select days from periodtable where period = 'Weekly'").toInt(), 7);
    // In SQL two apostrophes inside a text stand for one, so the pattern looks for a key with an
    // apostrophe anywhere in it. At least one demo item must have such a name.
    QCOMPARE(folder.scalar("select count(*) from itemtable where item_key like '%''%'").toInt() > 0,
             true);
    // Counts the scheduled actions that meet a condition, with two days given as distances from
    // today. Both values are bound each time, so a condition that needs only one day uses up the
    // other with "? is not null".
    const auto due = [&](const char* condition, int from, int to) {
        return folder
            .scalar(QString("select count(*) from ostreltable where %1").arg(condition),
                    {store::ShortDate::toIso(today.addDays(from)),
                     store::ShortDate::toIso(today.addDays(to))})
            .toInt();
    };
    // The five conditions divide the dates without overlap: before today, today, days 1 to 7, days
    // 8 to 30, and later. The demo register must have actions in each of them.
    QVERIFY(due("nextdate < ? and ? is not null", 0, 0) > 0);   // overdue
    QVERIFY(due("nextdate = ? and ? is not null", 0, 0) > 0);   // due today
    QVERIFY(due("nextdate > ? and nextdate <= ?", 0, 7) > 0);   // this week
    QVERIFY(due("nextdate > ? and nextdate <= ?", 7, 30) > 0);  // this month
    QVERIFY(due("nextdate > ? and ? is not null", 30, 0) > 0);  // later
    // Every scheduled action names things the reference lists hold, and was done before.
    QCOMPARE(folder
                 .scalar("select count(*) from ostreltable o where not exists (select 1 from "
                         "itemtable i where i.item = o.item) or not exists (select 1 from "
                         "periodtable p where p.period = o.period) or not exists (select 1 from "
                         "historytable h where h.item = o.item and h.actionreqd = o.actionreqd)")
                 .toInt(),
             0);
    // Periods without a number of days are left out, as no next date can be worked out from them.
    auto dates = folder.db().prepare(
        "select o.lastdate, o.nextdate, p.days from ostreltable o join periodtable p on p.period = "
        "o.period where p.days is not null");
    while (dates->step()) {
        const QDate last = QDate::fromString(dates->value(0).toString(), Qt::ISODate);
        // The next date must be the last one plus the days of the period: last done on 2024-02-20
        // with 7 days gives 2024-02-27.
        QCOMPARE(dates->value(1).toString(),
                 store::ShortDate::toIso(last.addDays(dates->value(2).toLongLong())));
    }
}

// No window is needed, so the tests run without a display. The moc output below belongs to the
// class declared in this source file.
QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
