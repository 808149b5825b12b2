/*
 * Feeds query texts to SqlText::parse and checks both what it accepts and what it refuses.
 * Accepted texts are compared field by field with the expected SqlQuery, then translated with
 * statementText, bound with boundValues and run on a database in a fresh TestFolder, so the parsed
 * form and the executable form are tested together. Refused texts must throw EngineError with a
 * given number and a telling piece of message. Dates inside datevalue are read in the default
 * QLocale, which is state shared by the whole process: it is set to US English before the first
 * test, and the test that switches it ends by setting US English again.
 */
#include <QtTest>

#include "store/base/EngineError.h"
#include "store/base/ErrorNumbers.h"
#include "store/base/ShortDate.h"
#include "store/engine/Connection.h"
#include "store/reading/SqlText.h"
#include "tests/support/registers/TestFolder.h"

using namespace ostrel;
using store::SqlQuery;
using store::SqlText;

// Qt Test runs the private slots in the order declared and feeds a slot from the function of the
// same name ending in _data, once per row. The names of such a pair must therefore change
// together.
class SqlTextTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before the first test. The date texts in the tables below are month first, so on a
    // machine with another locale "12/22/2026" would not read as 2026-12-22.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void acceptedTexts_data();
    void acceptedTexts();
    void translatedTextsSelectTheirRows();
    void refusedTexts_data();
    void refusedTexts();
    void datevalueReadsTheUsersForm();
    void bareTableNames();
};

// The columns after text describe the expected SqlQuery. With compare at -1 no where clause is
// expected and whereField, parameter and isoDate are not looked at. The types streamed into a row
// must match the columns in order, as Qt Test checks them when the row is built.
void SqlTextTest::acceptedTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("whereField");
    QTest::addColumn<int>("compare");  // -1 none, 0 equal, 1 on or before
    QTest::addColumn<bool>("parameter");
    QTest::addColumn<QString>("isoDate");
    QTest::addColumn<QStringList>("orderBy");

    // Stands for two things: in the fields column, a select of *, which parses to an empty field
    // list; in the orderBy column, no ordering.
    const QStringList none;
    QTest::newRow("status list") << "select * from [statustable]"
                                 << "statustable" << none << "" << -1 << false << "" << none;
    QTest::newRow("period list") << "select * from [periodtable]"
                                 << "periodtable" << none << "" << -1 << false << "" << none;
    // There is no blank between the closing parenthesis and "order"; the parser has to split the
    // words there all the same.
    QTest::newRow("overdue at load")
        << "select [item],[actionreqd] from ostreltable where "
           "[nextdate]<=datevalue(\"12/22/2026\")order by item"
        << "ostreltable" << QStringList{"item", "actionreqd"} << "nextdate" << 1 << false
        << "2026-12-22" << QStringList{"item"};
    QTest::newRow("overdue later")
        << "select [item],[actionreqd] from ostreltable where [nextdate]<=datevalue(\"3/4/2025\");"
        << "ostreltable" << QStringList{"item", "actionreqd"} << "nextdate" << 1 << false
        << "2025-03-04" << none;
    // An equals sign takes a date here and a ? in the item rows further down, while <= is accepted
    // with a date alone; the refused row "parameter with <=" holds the other half of that rule.
    QTest::newRow("schedules opening")
        << "select * from ostreltable where [nextdate]=datevalue(\"1/1/2026\");"
        << "ostreltable" << none << "nextdate" << 0 << false << "2026-01-01" << none;
    // The same text with three sort keys. 2/29/2028 is a real leap day and must come out as
    // 2028-02-29.
    for (const char* key : {"item", "actionreqd", "nextdate"})
        QTest::newRow(qPrintable(QString("schedules by ") + key))
            << QString(
                   "select * from ostreltable where [nextdate]<=datevalue(\"2/29/2028\")order by "
                   "%1")
                   .arg(key)
            << "ostreltable" << none << "nextdate" << 1 << false << "2028-02-29"
            << QStringList{key};
    QTest::newRow("items by item")
        << "select * from itemtable order by item"
        << "itemtable" << none << "" << -1 << false << "" << QStringList{"item"};
    // Brackets are dropped from the parsed name, so the expected key is plain group. The
    // unbracketed word is refused, see "group unbracketed".
    QTest::newRow("items by group")
        << "select * from itemtable order by [group]"
        << "itemtable" << none << "" << -1 << false << "" << QStringList{"group"};
    QTest::newRow("items by location")
        << "select * from itemtable order by location,item"
        << "itemtable" << none << "" << -1 << false << "" << QStringList{"location", "item"};
    QTest::newRow("items by department")
        << "select * from itemtable order by department,item"
        << "itemtable" << none << "" << -1 << false << "" << QStringList{"department", "item"};
    QTest::newRow("items by user1")
        << "select * from itemtable order by user1"
        << "itemtable" << none << "" << -1 << false << "" << QStringList{"user1"};
    QTest::newRow("items by user2")
        << "select * from itemtable order by user2"
        << "itemtable" << none << "" << -1 << false << "" << QStringList{"user2"};
    QTest::newRow("item details") << "select "
                                     "item,description,[group],location,datepurchased,serialno,"
                                     "department,status,supplier from itemtable where item = ?"
                                  << "itemtable"
                                  << QStringList{"item",       "description",   "group",
                                                 "location",   "datepurchased", "serialno",
                                                 "department", "status",        "supplier"}
                                  << "item" << 0 << true << "" << none;
    QTest::newRow("history of an item")
        << "select * from historytable where item = ? order by item, actionreqd"
        << "historytable" << none << "item" << 0 << true << "" << QStringList{"item", "actionreqd"};
    // Table and field names are folded to lower case: OstrelTable gives ostreltable and [Item]
    // gives item.
    QTest::newRow("actions of an item, capitalised name")
        << "SELECT * FROM OstrelTable WHERE [Item]=?;"
        << "ostreltable" << none << "item" << 0 << true << "" << none;
    // Tabs, line breaks and blanks count alike, also before and after the one closing semicolon.
    QTest::newRow("blanks and line breaks") << "  select\t*\nfrom  methods  ;  "
                                            << "methods" << none << "" << -1 << false << "" << none;
}

void SqlTextTest::acceptedTexts() {
    QFETCH(QString, text);
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(QString, whereField);
    QFETCH(int, compare);
    QFETCH(bool, parameter);
    QFETCH(QString, isoDate);
    QFETCH(QStringList, orderBy);

    const SqlQuery q = SqlText::parse(text);
    QCOMPARE(q.table, table);
    QCOMPARE(q.fields, fields);
    QCOMPARE(q.orderBy, orderBy);
    // A failed QCOMPARE returns from the test function, so past this line a where clause is
    // present exactly when compare is 0 or 1. That is why the mapping below can treat whatever is
    // not 0 as OnOrBefore.
    QCOMPARE(q.where.has_value(), compare >= 0);
    if (q.where) {
        QCOMPARE(q.where->field, whereField);
        QCOMPARE(int(q.where->compare),
                 compare == 0 ? int(SqlQuery::Compare::Equal) : int(SqlQuery::Compare::OnOrBefore));
        QCOMPARE(q.where->isParameter, parameter);
        // Empty for a parameter, since its value arrives later through boundValues.
        QCOMPARE(q.where->isoDate, isoDate);
    }
    QCOMPARE(q.parameterCount(), parameter ? 1 : 0);

    // The translation runs on a file of this layout.
    test::TestFolder folder;
    // Preparing makes the engine check table and field names against the real layout, which
    // comparing the parsed parts cannot do.
    auto st = folder.db().prepare(q.statementText(folder.db().dialect()));
    // One value is passed even for texts without a ?, so boundValues has to cope with a value it
    // has no place for.
    st->bindAll(q.boundValues({"x"}));
    // The tables of a new folder hold no rows for these queries, so the first step already reports
    // the end. The column count is still known, and for * it shows that resultFields lists the
    // table's full set of columns.
    QVERIFY(!st->step());
    QCOMPARE(st->columnCount(), int(q.resultFields().size()));
}

// Translated texts select the rows they should; a value with an apostrophe selects its own rows.
void SqlTextTest::translatedTextsSelectTheirRows() {
    test::TestFolder folder;
    // The column name is quoted because group is a keyword in SQL. The two apostrophes in the item
    // would break a statement that pasted the value into its text.
    folder.exec("insert into itemtable (item, \"group\") values (?, ?)",
                {"O'Brien's Gauge", "Gauges"});
    folder.exec("insert into itemtable (item, \"group\") values (?, ?)", {"Lathe", "Machines"});
    folder.exec("insert into ostreltable (item, actionreqd, nextdate) values (?, ?, ?)",
                {"O'Brien's Gauge", "Calibration", "2025-03-04"});
    folder.exec("insert into ostreltable (item, actionreqd, nextdate) values (?, ?, ?)",
                {"Lathe", "Service", "2025-03-05"});
    // A null nextdate must stay out of date selections, because comparing NULL with a date is not
    // true in SQL. Up to 3/4/2025 gives the gauge alone, 1 row; up to 3/5/2025 adds the Lathe's
    // Service, 2 rows, and not its Inspection.
    folder.exec("insert into ostreltable (item, actionreqd, nextdate) values (?, ?, ?)",
                {"Lathe", "Inspection", QVariant()});
    folder.exec("insert into historytable (item, actionreqd, date) values (?, ?, ?)",
                {"O'Brien's Gauge", "Calibration", "2024-03-04"});

    // The history case asks for "o'brien's gauge" in lower case and expects the row stored as
    // "O'Brien's Gauge", so matching an item ignores case. The last case reads a table left empty
    // and expects 0.
    struct Case {
        const char* text;
        QVariantList parameters;
        int rows;
    } cases[] = {
        {"select [item],[actionreqd] from ostreltable where [nextdate]<=datevalue(\"3/4/2025\");",
         {},
         1},
        {"select [item],[actionreqd] from ostreltable where "
         "[nextdate]<=datevalue(\"3/5/2025\")order by item",
         {},
         2},
        {"select * from ostreltable where [nextdate]=datevalue(\"3/5/2025\");", {}, 1},
        {"select * from itemtable order by [group]", {}, 2},
        {"select * from itemtable order by location,item", {}, 2},
        {"select * from historytable where item = ? order by item, actionreqd",
         {"o'brien's gauge"},
         1},
        {"select * from ostreltable where item = ?", {"O'Brien's Gauge"}, 1},
        {"select item,description,[group] from itemtable where item = ?", {"Lathe"}, 1},
        {"select * from [statustable]", {}, 0},
    };
    for (const Case& c : cases) {
        const SqlQuery q = SqlText::parse(QString::fromUtf8(c.text));
        auto st = folder.db().prepare(q.statementText(folder.db().dialect()));
        st->bindAll(q.boundValues(c.parameters));
        int rows = 0;
        while (st->step()) {
            QCOMPARE(st->columnCount(), int(q.resultFields().size()));
            ++rows;
        }
        // Prints the query text on failure, since the loop has no data row names to tell the cases
        // apart.
        QVERIFY2(rows == c.rows, c.text);
    }
    // Parsing succeeds without a value; the missing parameter is reported when values are bound.
    // QFAIL returns rather than throws, so the catch below cannot mistake it for the expected
    // error.
    const SqlQuery needsValue = SqlText::parse("select * from ostreltable where item = ?");
    try {
        needsValue.boundValues({});
        QFAIL("a missing parameter was accepted");
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number(), store::errors::ParameterMissing);
    }
}

// The number tells the kinds of refusal apart, and the mentioned piece pins down where or why.
// Character positions count from 1: in "select * from itemtable, ostreltable" the first 23
// characters are fine and the comma is character 24.
void SqlTextTest::refusedTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("mentions");  // a piece the error text must contain

    const int syntax = store::errors::SyntaxError;
    QTest::newRow("empty") << "" << syntax << "empty";
    QTest::newRow("blank") << "   " << syntax << "empty";
    QTest::newRow("no select") << "delete from itemtable" << syntax << "character 1";
    QTest::newRow("no from") << "select *" << syntax << "end of the text";
    QTest::newRow("two tables") << "select * from itemtable, ostreltable" << syntax
                                << "character 24";
    QTest::newRow("join") << "select * from itemtable join ostreltable on item = item" << syntax
                          << "'join'";
    QTest::newRow("unknown table")
        << "select * from itemtables" << store::errors::TableNotFound << "itemtables";
    QTest::newRow("unknown field")
        << "select item, colour from itemtable" << store::errors::FieldNotFound << "colour";
    // The field nextdate exists, but in ostreltable. Names are looked up in the table the text
    // selects from.
    QTest::newRow("field of another table") << "select * from itemtable order by nextdate"
                                            << store::errors::FieldNotFound << "nextdate";
    QTest::newRow("group unbracketed")
        << "select * from itemtable order by group" << syntax << "[group]";
    // One semicolon may end a text and nothing but blanks may follow it, so a second statement, or
    // even a second semicolon, is refused.
    QTest::newRow("more after ;") << "select * from itemtable; drop table itemtable" << syntax
                                  << "after ;";
    QTest::newRow("two statements") << "select * from itemtable;;" << syntax << "after ;";
    QTest::newRow("or 1=1") << "select * from itemtable where item = ? or 1=1" << syntax << "'or'";
    QTest::newRow("literal string")
        << "select * from itemtable where item = 'x'" << syntax << "literal";
    // Double quotes mark a date text inside datevalue and are not accepted as a value elsewhere.
    QTest::newRow("double-quoted value")
        << "select * from itemtable where item = \"x\"" << syntax << "a quoted text";
    QTest::newRow("number value") << "select * from periodtable where days = 7" << syntax << "'7'";
    QTest::newRow("parameter with <=")
        << "select * from ostreltable where nextdate <= ?" << syntax << "datevalue(";
    QTest::newRow("other comparison")
        << "select * from ostreltable where nextdate < datevalue(\"1/1/2020\")" << syntax
        << "character";
    // Read month first under the US locale, 31 is no month. The text is refused rather than tried
    // again day first.
    QTest::newRow("unreadable date")
        << "select * from ostreltable where nextdate <= datevalue(\"31/12/2020\")" << syntax
        << "31/12/2020";
    QTest::newRow("two-digit year")
        << "select * from ostreltable where nextdate <= datevalue(\"3/4/25\")" << syntax
        << "3/4/25";
    // The quote is never closed, so the parenthesis belongs to the date text and the end is
    // reached while looking for the quote.
    QTest::newRow("unterminated date")
        << "select * from ostreltable where nextdate <= datevalue(\"1/1/2020)" << syntax
        << "closing quote";
    QTest::newRow("unclosed datevalue")
        << "select * from ostreltable where nextdate <= datevalue(\"1/1/2020\"" << syntax
        << "expected )";
    QTest::newRow("unterminated bracket")
        << "select [item from itemtable" << syntax << "closing bracket";
    QTest::newRow("quote in a name")
        << "select [it\"em] from itemtable" << syntax << "not a valid name";
    QTest::newRow("empty brackets") << "select [] from itemtable" << syntax << "not a valid name";
    // Two sort keys are the limit: the comma after location passes, the one after item, character
    // 48, is refused.
    QTest::newRow("three order keys")
        << "select * from itemtable order by location, item, user1" << syntax << "character 48";
    QTest::newRow("order without by")
        << "select * from itemtable order item" << syntax << "expected by";
    // A comma in the field list must be followed by a field, so the parser trips over the word
    // from itself.
    QTest::newRow("trailing comma") << "select item, from itemtable" << syntax << "'from'";
    QTest::newRow("star and field") << "select *, item from itemtable" << syntax << "','";
    QTest::newRow("comment") << "select * from itemtable -- x" << syntax << "'-'";
    QTest::newRow("stray token") << "select * from itemtable where item = ? ?" << syntax << "'?'";
    QTest::newRow("subquery") << "select * from (select * from itemtable)" << syntax << "'('";
}

void SqlTextTest::refusedTexts() {
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QString, mentions);
    try {
        SqlText::parse(text);
        QFAIL("the text was accepted");
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number(), number);
        QVERIFY2(e.text().contains(mentions), qPrintable(e.text()));
    }
}

// The same day, 2025-03-04, is written in three local forms. German dates use dots, so the slashed
// form must throw; under the British locale 04/03 is 4 March, where the US reading would be 3
// April.
void SqlTextTest::datevalueReadsTheUsersForm() {
    const QString text = "select * from ostreltable where [nextdate]<=datevalue(\"%1\")";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(SqlText::parse(text.arg("04.03.2025")).where->isoDate, QString("2025-03-04"));
    QVERIFY_THROWS_EXCEPTION(store::EngineError, SqlText::parse(text.arg("3/4/2025")));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QCOMPARE(SqlText::parse(text.arg("04/03/2025")).where->isoDate, QString("2025-03-04"));
    // Checks the US form and also leaves the default locale as initTestCase set it, for the tests
    // that run afterwards.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(SqlText::parse(text.arg("3/4/2025")).where->isoDate, QString("2025-03-04"));
}

// A bare name may have blanks around it, brackets and capitals, and tableName gives the plain
// lower-case form. Unlike a full query, it may not end in a semicolon, and a well-formed name that
// is not a known table is no table name either.
void SqlTextTest::bareTableNames() {
    QCOMPARE(SqlText::tableName("itemtable"), QString("itemtable"));
    QCOMPARE(SqlText::tableName(" [Methods] "), QString("methods"));
    QVERIFY(SqlText::isTableName("PeriodTable"));
    QVERIFY(!SqlText::isTableName("select * from itemtable"));
    QVERIFY(!SqlText::isTableName("itemtable;"));
    QVERIFY(!SqlText::isTableName("nosuchtable"));
    QVERIFY(!SqlText::isTableName(""));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc output included after
// it is required because a class with Q_OBJECT is defined in a source file; Qt Test finds the
// slots through it.
QTEST_GUILESS_MAIN(SqlTextTest)
#include "tst_sqltext.moc"
