// What a run gives back when it can't produce its report: the status and the text the user
// reads, for broken report files, a query the database refuses and a missing database.

#include <QDir>
#include <QTest>

#include "reports/ReportEngine.h"
#include "reports/outcome/ReportStatus.h"
#include "tests/reports/RecordingViewer.h"
#include "tests/reports/ReportFixture.h"

using namespace ostrel;
namespace status = reports::status;
using test::ReportFixture;

namespace {

// What one run leaves behind, copied out so that tests can check it after run() has destroyed its
// engine and viewer.
struct Outcome {
    quint16 status;
    QString text;
    size_t shown;
};

// Does a single run with a fresh engine and viewer, so no state carries from one call to the next.
// The viewer isn't passed to the engine. It only has to be alive while engine.run() executes, and
// its shown list then tells whether a report reached the user.
Outcome run(const QString& databasePath, const QString& reportFile) {
    test::RecordingViewer viewer;
    reports::ReportEngine engine;
    engine.setDataSource([databasePath] { return databasePath; });
    engine.setReportFile(reportFile);
    // The run has to finish before the error text and the shown count are read, so its status is
    // kept in a variable first.
    const quint16 s = engine.run();
    return {s, engine.lastErrorText(), viewer.shown.size()};
}

const char* const Listing = "title: Test\nfrom: itemtable\ncolumn: item | Item | 10\n";

}  // namespace

class TestReportFailures : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs a test slot with its rows by the _data suffix, so the two names must change
    // together. The test slot runs once for each row.
    void brokenDefinitions_data();
    void brokenDefinitions();
    void missingAndUnreadableFiles();
    void database_data();
    void database();
    void failureIsForgottenOnTheNextRun();
};

// Each row holds a definition, the expected status and the pieces of text the message must
// contain. The pieces are matched separately, so the wording between them may change without
// breaking a row.
void TestReportFailures::brokenDefinitions_data() {
    QTest::addColumn<QByteArray>("definition");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("says");

    // Held as int because the status column is declared int, and QTest rejects a row value whose
    // type differs from its column.
    const int bad = status::BadDefinition;
    const int refused = status::QueryRefused;
    QTest::newRow("empty file") << QByteArray() << bad << QStringList{"it has no title: line"};
    // The length is given because the data contains a zero byte: 9 bytes for "title: x" and its
    // newline, then 3 control bytes, makes 12. Without it the array would end at the zero byte and
    // hold only ordinary text.
    QTest::newRow("not text") << QByteArray("title: x\n\0\x01\x02", 12) << bad
                              << QStringList{"is not a report definition", "not a text file"};
    QTest::newRow("no colon") << QByteArray("title: Test\nfrom itemtable\n") << bad
                              << QStringList{"at line 2", "expected a key, a colon and a value"};
    QTest::newRow("unknown key") << QByteArray(Listing) + "colum: item | Item | 3\n"
                                 << bad << QStringList{"at line 4", "unknown key \"colum\""};
    QTest::newRow("key twice") << QByteArray("# two titles\ntitle: A\ntitle: B\n") << bad
                               << QStringList{"at line 3",
                                              "\"title\" is given twice (first at "
                                              "line 2)"};
    QTest::newRow("no value") << QByteArray("title:\n") << bad
                              << QStringList{"at line 1", "\"title\" has no value"};
    QTest::newRow("no table") << QByteArray("title: Test\ncolumn: item | Item | 3\n") << bad
                              << QStringList{"it has no from: line"};
    QTest::newRow("no columns") << QByteArray("title: Test\nfrom: itemtable\n") << bad
                                << QStringList{"a listing needs at least one column"};
    QTest::newRow("width not a number") << QByteArray(
                                               "title: T\nfrom: itemtable\n"
                                               "column: item | Item | wide\n")
                                        << bad
                                        << QStringList{"at line 3",
                                                       "the width must be a whole "
                                                       "number from 1 to 100, not "
                                                       "\"wide\""};
    QTest::newRow("column lacks a part")
        << QByteArray(
               "title: T\nfrom: itemtable\n"
               "column: item | Item\n")
        << bad << QStringList{"at line 3", "expected column: field | caption | width"};
    QTest::newRow("unknown kind") << QByteArray(Listing) + "kind: chart\n"
                                  << bad
                                  << QStringList{"at line 4",
                                                 "kind must be listing or "
                                                 "input-sheet, not \"chart\""};
    QTest::newRow("unknown orientation") << QByteArray(Listing) + "orientation: sideways\n"
                                         << bad << QStringList{"at line 4", "orientation"};
    // A later row shows that itemtable has no nextdate field, yet the status here is
    // BadDefinition, not QueryRefused: the form of the where: line is judged before its field is
    // looked up.
    QTest::newRow("window not from today") << QByteArray(Listing) + "where: nextdate <= yesterday\n"
                                           << bad << QStringList{"at line 4", "where must read"};
    // The upper limit is 99999 days, so 999999 is well formed as a number but out of range.
    QTest::newRow("window too wide")
        << QByteArray(Listing) + "where: nextdate <= today+999999\n"
        << bad
        << QStringList{"at line 4", "the number of days must be a whole number from 0 to 99999"};
    QTest::newRow("three sort fields") << QByteArray(Listing) + "sort: item, location, status\n"
                                       << bad << QStringList{"at line 4", "at most two fields"};
    QTest::newRow("heading brace") << QByteArray(Listing) + "group: location | At {location\n"
                                   << bad << QStringList{"at line 4", "{field}"};
    QTest::newRow("detail without link") << QByteArray(Listing) + "detail from: ostreltable\n"
                                         << bad << QStringList{"needs a detail link: line"};
    QTest::newRow("link without detail")
        << QByteArray(Listing) + "detail link: item\n"
        << bad << QStringList{"at line 4", "need a detail from: line"};
    QTest::newRow("sheet with columns")
        << QByteArray(
               "title: T\nkind: input-sheet\nfrom: ostreltable\nfield: item | Item\n"
               "column: item | Item | 3\n")
        << bad << QStringList{"at line 5", "column: lines belong to listings"};
    QTest::newRow("listing with boxes")
        << QByteArray(Listing) + "box: Notes | 3\n"
        << bad << QStringList{"at line 4", "belong to input sheets"};
    // Zero is a whole number but below what a box accepts, so it gets the same message as text
    // that isn't a number.
    QTest::newRow("box of no lines")
        << QByteArray(
               "title: T\nkind: input-sheet\nfrom: ostreltable\nfield: item | Item\n"
               "box: Notes | 0\n")
        << bad << QStringList{"at line 5", "the number of lines must be a whole number"};

    // From here on the definitions are well formed and fail only against the database, hence
    // QueryRefused. The message must still lead back to a line of the report file.
    QTest::newRow("no such table")
        << QByteArray("title: T\nfrom: itemtabel\ncolumn: item | I | 1\n") << refused
        << QStringList{"at line 2", "has no table \"itemtabel\""};
    QTest::newRow("no such column") << QByteArray(Listing) + "column: colour | Colour | 3\n"
                                    << refused
                                    << QStringList{"at line 4",
                                                   "no field \"colour\" in the "
                                                   "table itemtable"};
    QTest::newRow("no such sort field")
        << QByteArray(Listing) + "sort: nextdate\n"
        << refused << QStringList{"at line 2", "no field \"nextdate\""};
    QTest::newRow("no such window field")
        << QByteArray(Listing) + "where: duedate <= today\n"
        << refused << QStringList{"at line 4", "no field \"duedate\""};
    // Once detail from: is given, column: fields are looked up in the detail table, so the message
    // must name ostreltable and not itemtable.
    QTest::newRow("detail column of the main table")
        << QByteArray(
               "title: T\nfrom: itemtable\ndetail from: ostreltable\ndetail link: item\n"
               "column: description | D | 3\n")
        << refused << QStringList{"at line 5", "no field \"description\" in the table ostreltable"};
}

void TestReportFailures::brokenDefinitions() {
    QFETCH(QByteArray, definition);
    QFETCH(int, status);
    QFETCH(QStringList, says);
    // The default fixture comes with a database, which the refused rows need to get as far as a
    // missing table or field.
    ReportFixture fixture;
    fixture.writeFile("broken.rpt", definition);
    const Outcome out = run(fixture.folder.databasePath(), fixture.file("broken.rpt"));
    QCOMPARE(int(out.status), status);
    // The user must be told which file is at fault, so every message has to contain its full path.
    QVERIFY2(out.text.contains(fixture.file("broken.rpt")), qPrintable(out.text));
    for (const QString& piece : says) QVERIFY2(out.text.contains(piece), qPrintable(out.text));
    QCOMPARE(out.shown, size_t(0));
}

void TestReportFailures::missingAndUnreadableFiles() {
    ReportFixture fixture;
    const QString missing = fixture.file("report99.rpt");
    Outcome out = run(fixture.folder.databasePath(), missing);
    QCOMPARE(out.status, status::FileMissing);
    QCOMPARE(out.text, QStringLiteral("The report file \"%1\" does not exist.").arg(missing));

    // A folder bearing a report's name exists but can't be read as a file, which gives an
    // unreadable case without touching file permissions.
    QVERIFY(QDir(fixture.folder.path()).mkdir("folder.rpt"));
    out = run(fixture.folder.databasePath(), fixture.file("folder.rpt"));
    QCOMPARE(out.status, status::FileUnreadable);
    QVERIFY(out.text.contains("can't be read: it is a folder"));

    // An empty name has its own status and isn't reported as a missing file.
    out = run(fixture.folder.databasePath(), QString());
    QCOMPARE(out.status, status::NoReportFile);
    QCOMPARE(out.text, QStringLiteral("No report file was named."));
}

// The problem column is a keyword that database() turns into a setup. "missing" has no branch
// there, because the fixture without a database already is that case.
void TestReportFailures::database_data() {
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << "missing" << int(status::DatabaseMissing)
                             << "was not found, so the report can't be produced.";
    QTest::newRow("no source") << "none" << int(status::DatabaseMissing)
                               << "No database file is set as the report's data source.";
    QTest::newRow("not a database")
        << "garbage" << int(status::DatabaseError) << "can't be read for the report:";
}

void TestReportFailures::database() {
    QFETCH(QString, problem);
    QFETCH(int, status);
    QFETCH(QString, says);
    ReportFixture fixture(test::TestFolder::Contents::NoDatabase);
    QString path = fixture.folder.databasePath();
    // The file exists but holds 4096 letters x, so the failure comes from reading it and not from
    // finding it.
    if (problem == "garbage") fixture.writeFile("ostrel.mdb", QByteArray(4096, 'x'));
    // The data source then returns an empty path, which shares the DatabaseMissing status but has
    // its own message.
    if (problem == "none") path.clear();
    const Outcome out = run(path, fixture.file("report1.rpt"));
    QCOMPARE(int(out.status), status);
    QVERIFY2(out.text.contains(says), qPrintable(out.text));
    QCOMPARE(out.shown, size_t(0));
}

// Uses one engine for both runs instead of the run() helper, whose fresh engine would have no
// earlier failure to forget.
void TestReportFailures::failureIsForgottenOnTheNextRun() {
    ReportFixture fixture;
    test::RecordingViewer viewer;
    reports::ReportEngine engine;
    engine.setDataSource([&] { return fixture.folder.databasePath(); });
    engine.setReportFile(fixture.file("nothing.rpt"));
    QCOMPARE(engine.run(), status::FileMissing);
    engine.setReportFile(fixture.file("report2.rpt"));
    QCOMPARE(engine.run(), status::Produced);
    QCOMPARE(engine.lastErrorText(), QString());
    // One report after two runs: the failed run showed nothing and the second showed its report
    // once.
    QCOMPARE(viewer.shown.size(), size_t(1));
}

QTEST_MAIN(TestReportFailures)
#include "tst_reportfailures.moc"
