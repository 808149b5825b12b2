// What each of the seventeen reports holds, read from its pages as text: the rows, their order,
// the group headings, the page heads, and the 7 and 30 day windows around today.

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>

#include "reports/ReportEngine.h"
#include "reports/layout/ProducedReport.h"
#include "reports/outcome/ReportStatus.h"
#include "reports/output/CellFitter.h"
#include "reports/output/PageSink.h"
#include "reports/output/ReportFonts.h"
#include "reports/preview/PageView.h"
#include "reports/preview/ReportPreview.h"
#include "store/engine/Connection.h"
#include "store/files/ProgramFolder.h"
#include "store/reading/SqlText.h"
#include "tests/reports/RecordingViewer.h"
#include "tests/reports/ReportFixture.h"

using namespace ostrel;
using test::ReportFixture;

namespace {

// Runs report N of the fixture's folder as its button does; the report produced, or null.
std::shared_ptr<const reports::ProducedReport> run(ReportFixture& fixture, int number) {
    // The viewer is in place before the engine runs and catches the report. The report is shared,
    // so it outlives the viewer and the engine, but it goes back to the database when its pages
    // are produced: the fixture has to outlive it.
    test::RecordingViewer viewer;
    reports::ReportEngine engine;
    engine.setDataSource([&] { return fixture.folder.databasePath(); });
    engine.setReportFile(fixture.file(QStringLiteral("report%1.rpt").arg(number)));
    const quint16 status = engine.run();
    if (status != reports::status::Produced) {
        // The status and text are written to the test log here because the caller gets only null,
        // and produce() turns that into an empty text.
        qWarning("report %d: %d %s", number, status, qPrintable(engine.lastErrorText()));
        return nullptr;
    }
    if (viewer.shown.size() != 1) return nullptr;
    return viewer.shown.front();
}

// Runs report N of the fixture's folder and gives back its pages as text.
QString produce(ReportFixture& fixture, int number) {
    const auto report = run(fixture, number);
    return report ? report->text() : QString();
}

// Checks that each piece is on a line of the text, each on a later line than the one before.
void expectInOrder(const QString& text, const QStringList& pieces) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    int at = -1;
    for (const QString& piece : pieces) {
        int found = -1;
        for (int i = at + 1; i < lines.size() && found < 0; ++i)
            if (lines[i].contains(piece)) found = i;
        if (found < 0)
            QFAIL(qPrintable(QStringLiteral("\"%1\" not found after line %2 of:\n%3")
                                 .arg(piece)
                                 .arg(at + 1)
                                 .arg(text)));
        at = found;
    }
}

QString d(int offset) {
    return ReportFixture::day(offset);
}

// Every text of the pages with the box it is given.
class BoxRecordingSink : public reports::PageSink {
public:
    // A text as it was asked for: the box is the room the layout gave it, and the style is what
    // its width has to be measured in.
    struct Placed {
        QRectF box;
        QString text;
        Style style;
    };
    std::vector<Placed> texts;
    void beginPage() override {}
    void text(const QRectF& box, const QString& text, Style style, Qt::Alignment) override {
        texts.push_back({box, text, style});
    }
    void rule(const QLineF&) override {}
    void writingSpace(const QRectF&, const QString&, int) override {}
    void finish() override {}
};

}  // namespace

// QtTest runs a test once for each row its _data function adds, and the tests build a new
// ReportFixture each time, so rows entered in one case are not seen by another. The page text they
// check has a line for each row, with " | " between the cells, and "--- page N ---" ahead of each
// page.
class TestReportContents : public QObject {
    Q_OBJECT

private slots:
    void contents_data();
    void contents();
    void pageHeadsAndContinuedGroups();
    void everyActionListed_data();
    void everyActionListed();
    void sameOrderWhateverShareIsDue_data();
    void sameOrderWhateverShareIsDue();
    void windowInTheRegistersOwnOrder_data();
    void windowInTheRegistersOwnOrder();
    void emptyReport();
    void windowsMoveWithToday();
    void columnsMakeRoomForTheirWidestValue_data();
    void columnsMakeRoomForTheirWidestValue();
    void savedAsPdf_data();
    void savedAsPdf();
    void pagesFollowRowsChangedSinceCounted();
    void previewWindow();
    void previewLeafsThroughManyPages();
};

void TestReportContents::contents_data() {
    // inOrder goes to expectInOrder(), so its pieces must be in page order and each on a line of
    // its own; a piece in absent must not occur anywhere in the text.
    QTest::addColumn<int>("report");
    QTest::addColumn<QStringList>("inOrder");
    QTest::addColumn<QStringList>("absent");

    const QString printed = QStringLiteral("Printed: ") + d(0);
    // ORPHAN-9 has an action but no item row, so the item listing must not show it. Empty values
    // keep their place between the bars: DRILL-04 has no location, serial number or date of
    // purchase.
    QTest::newRow("1 items listing")
        << 1
        << QStringList{"Items Listing",
                       printed + " | Page 1 of 1",
                       "Item | Description | Group | Location | Department | Status | Serial No. | "
                       "Purchased",
                       "DRILL-04 | Pillar drill | Mechanical |  | Maintenance | In Service |  | ",
                       "GAUGE-07 | Pressure gauge | Instruments | Laboratory | Quality | In "
                       "Service "
                       "| SN-100 | " +
                           store::ShortDate::format(QDate(2019, 11, 30)),
                       "PUMP-01 | Coolant pump",
                       "SCALE-02 | Bench scale"}
        << QStringList{"ORPHAN-9"};
    // Items without a location come first, under (none); the other groups follow by name, with
    // their items in order of reference.
    QTest::newRow("6 items by location") << 6 << QStringList{"Item Listing by Location",
                                                             "Location: (none)",
                                                             "DRILL-04",
                                                             "Location: Laboratory",
                                                             "GAUGE-07",
                                                             "Location: Workshop",
                                                             "PUMP-01",
                                                             "SCALE-02"}
                                         << QStringList{};
    QTest::newRow("7 items by department")
        << 7 << QStringList{"Department: Maintenance", "DRILL-04", "PUMP-01",
                            "Department: Quality",     "GAUGE-07", "SCALE-02"}
        << QStringList{};
    QTest::newRow("8 items by group")
        << 8 << QStringList{"Group: Instruments", "GAUGE-07", "SCALE-02",
                            "Group: Mechanical",  "DRILL-04", "PUMP-01"}
        << QStringList{};
    QTest::newRow("16 items by status")
        << 16 << QStringList{"Status: In Service",     "DRILL-04", "GAUGE-07", "PUMP-01",
                             "Status: Out of Service", "SCALE-02"}
        << QStringList{};
    QTest::newRow("17 items by serial no")
        << 17
        << QStringList{"Serial No. | Item | Description", " | DRILL-04 | Pillar drill",
                       "SN-100 | GAUGE-07", "SN-200 | SCALE-02", "SN-300 | PUMP-01"}
        << QStringList{};

    // The windows: overdue is on or before today; a week and a month add 7 and 30 days and keep
    // what is overdue; an action with no due date is never in any of them.
    QTest::newRow("2 overdue")
        << 2
        << QStringList{"Actions Overdue",
                       "Item | Action Required | Method | Responsibility | Period | Last Action | "
                       "Next Due | Last Done By",
                       "ORPHAN-9 | Service | Procedure Ser | Fitter | Monthly | " +
                           store::ShortDate::format(QDate(2024, 1, 15)) + " | " + d(-60),
                       "PUMP-01 | Inspect seals",
                       "PUMP-01 | Replace filter | Procedure Rep | "
                       "Fitter | Monthly | " +
                           store::ShortDate::format(QDate(2024, 1, 15)) + " | " + d(0)}
        << QStringList{"GAUGE-07", "SCALE-02", "DRILL-04"};
    // The calibration of GAUGE-07 is due in exactly 7 days and is in; that of SCALE-02 is due in 8
    // and is out.
    QTest::newRow("4 within a week")
        << 4
        << QStringList{"All Actions Overdue Within 1 Week", "ORPHAN-9 | Service",
                       "PUMP-01 | Inspect seals", "PUMP-01 | Replace filter",
                       "GAUGE-07 | Calibrate | Procedure Cal | Fitter | Monthly"}
        << QStringList{"SCALE-02", "DRILL-04", "Check zero"};
    // The last day counts: SCALE-02 comes in with Clean, due in exactly 30 days, besides
    // Calibrate, due in 8. Check zero has no date and stays out.
    QTest::newRow("3 within a month") << 3
                                      << QStringList{"All Actions Overdue Within 1 Month",
                                                     "ORPHAN-9 | Service",
                                                     "PUMP-01 | Inspect seals",
                                                     "PUMP-01 | Replace filter",
                                                     "GAUGE-07 | Calibrate",
                                                     "SCALE-02 | Calibrate",
                                                     "SCALE-02 | Clean"}
                                      << QStringList{"DRILL-04", "Check zero"};

    QTest::newRow("5 history by item")
        << 5
        << QStringList{"History Report In Item Order",
                       "Date Done | Action | Done By | Results | Notes",
                       "Item: GAUGE-07",
                       store::ShortDate::format(QDate(2023, 3, 8)) +
                           " | Calibrate | Fitter | Within tolerance | noted",
                       "Item: PUMP-01",
                       "Inspect seals | Fitter | Seals worn",
                       "Replace filter | Fitter | Filter changed"}
        << QStringList{"SCALE-02"};

    // The entries of an input sheet from top to bottom. The place in the list matters: sheets()
    // takes those from index 6 on, the spaces for writing by hand, as they stand.
    const QStringList sheet = {"Item Ref:",
                               "Action:",
                               "Method:",
                               "Responsibility:",
                               "Frequency:",
                               "Due Date:",
                               "[Actual Date: 1 ruled line]",
                               "[Results: 6 ruled lines]",
                               "[Notes: 6 ruled lines]",
                               "[Action By (Signature): 1 ruled line]"};
    // Builds the lines expected of a run of input sheets, one page for each action. The three
    // lists go together by index: item, action and days from today until it is due. The fixture's
    // methods are made from the action's first three letters, so Service has Procedure Ser.
    auto sheets = [&](const QStringList& items, const QStringList& actions,
                      const QList<int>& dues) {
        QStringList lines;
        for (int i = 0; i < items.size(); ++i) {
            lines << QStringLiteral("--- page %1 ---").arg(i + 1)
                  << QStringLiteral("Page %1 of %2").arg(i + 1).arg(items.size())
                  << "Item Ref: | " + items[i] << "Action: | " + actions[i]
                  << "Method: | Procedure " + actions[i].left(3) << "Responsibility: | Fitter"
                  << "Frequency: | Monthly"
                  << "Due Date: | " + d(dues[i]);
            lines << sheet.mid(6);
        }
        return lines;
    };
    // The sheets come in order of due date: 60 and 10 days ago, then today. No page 4 means that
    // the three actions gave three sheets and nothing more.
    QTest::newRow("9 sheets overdue")
        << 9
        << sheets({"ORPHAN-9", "PUMP-01", "PUMP-01"},
                  {"Service", "Inspect seals", "Replace filter"}, {-60, -10, 0})
        << QStringList{"GAUGE-07", "--- page 4 ---"};
    QTest::newRow("10 sheets within a week")
        << 10
        << sheets({"ORPHAN-9", "PUMP-01", "PUMP-01", "GAUGE-07"},
                  {"Service", "Inspect seals", "Replace filter", "Calibrate"}, {-60, -10, 0, 7})
        << QStringList{"SCALE-02", "--- page 5 ---"};
    QTest::newRow("11 sheets within a month")
        << 11
        << sheets({"ORPHAN-9", "PUMP-01", "PUMP-01", "GAUGE-07", "SCALE-02", "SCALE-02"},
                  {"Service", "Inspect seals", "Replace filter", "Calibrate", "Calibrate", "Clean"},
                  {-60, -10, 0, 7, 8, 30})
        << QStringList{"DRILL-04", "Check zero", "--- page 7 ---"};

    // All the actions, whatever their date: Check zero, which no window holds, is here with an
    // empty Next Due, and ORPHAN-9 has its place among the items by its reference.
    QTest::newRow("12 actions by item")
        << 12
        << QStringList{"All Actions by Item",
                       "Item: DRILL-04",
                       "Lubricate | Procedure Lub",
                       "Item: GAUGE-07",
                       "Calibrate",
                       "Check zero | Procedure Che | Fitter | "
                       "Monthly | " +
                           store::ShortDate::format(QDate(2024, 1, 15)) + " |  | ",
                       "Item: ORPHAN-9",
                       "Service",
                       "Item: PUMP-01",
                       "Inspect seals",
                       "Replace filter",
                       "Item: SCALE-02",
                       "Calibrate",
                       "Clean"}
        << QStringList{};
    // ORPHAN-9 matches no item and so has no location; it comes last under a heading of its own,
    // unlike DRILL-04, whose item exists with an empty location. The Workshop group is not split
    // by a page end, so it has no continued heading.
    QTest::newRow("13 actions by location") << 13
                                            << QStringList{"All Actions by Location",
                                                           "Location: (none)",
                                                           "Item: DRILL-04   Pillar drill",
                                                           "Lubricate",
                                                           "Location: Laboratory",
                                                           "Item: GAUGE-07   Pressure gauge",
                                                           "Calibrate",
                                                           "Check zero",
                                                           "Location: Workshop",
                                                           "Item: PUMP-01   Coolant pump",
                                                           "Inspect seals",
                                                           "Replace filter",
                                                           "Item: SCALE-02   Bench scale",
                                                           "Calibrate",
                                                           "Clean",
                                                           "Items not in the item list",
                                                           "Item: ORPHAN-9",
                                                           "Service"}
                                            << QStringList{"Location: Workshop (continued)"};
    QTest::newRow("14 actions by department") << 14
                                              << QStringList{"Department: Maintenance",
                                                             "Item: DRILL-04",
                                                             "Lubricate",
                                                             "Item: PUMP-01",
                                                             "Inspect seals",
                                                             "Replace filter",
                                                             "Department: Quality",
                                                             "Item: GAUGE-07",
                                                             "Calibrate",
                                                             "Check zero",
                                                             "Item: SCALE-02",
                                                             "Calibrate",
                                                             "Clean",
                                                             "Items not in the item list",
                                                             "Item: ORPHAN-9",
                                                             "Service"}
                                              << QStringList{};
    QTest::newRow("15 actions by action required")
        << 15 << QStringList{"All Actions by Action Req'd",     "Action Required: Calibrate",
                             "GAUGE-07 | Procedure Cal",        "SCALE-02 | Procedure Cal",
                             "Action Required: Check zero",     "GAUGE-07",
                             "Action Required: Clean",          "SCALE-02",
                             "Action Required: Inspect seals",  "PUMP-01",
                             "Action Required: Lubricate",      "DRILL-04",
                             "Action Required: Replace filter", "PUMP-01",
                             "Action Required: Service",        "ORPHAN-9"}
        << QStringList{};
}

void TestReportContents::contents() {
    QFETCH(int, report);
    QFETCH(QStringList, inOrder);
    QFETCH(QStringList, absent);
    ReportFixture fixture;
    fixture.fillRegister();
    const QString text = produce(fixture, report);
    // With DUMP set in the environment, the whole page text is logged, which helps when the
    // expected pieces have to be changed.
    if (qEnvironmentVariableIsSet("DUMP")) qInfo().noquote() << text;
    QVERIFY(!text.isEmpty());
    expectInOrder(text, inOrder);
    for (const QString& piece : absent)
        QVERIFY2(!text.contains(piece), qPrintable(piece + " in:\n" + text));
}

// A group longer than a page is headed again on the next page, and every page says which of
// how many it is.
void TestReportContents::pageHeadsAndContinuedGroups() {
    ReportFixture fixture;
    // The numbers are padded to three digits, W-000 to W-089, so that order as text is order by
    // number, which the sorting at the end relies on. Z-1 at another location shows that the
    // continued heading stops where its group does.
    for (int i = 0; i < 90; ++i)
        fixture.item(QStringLiteral("W-%1").arg(i, 3, 10, QLatin1Char('0')), "Bench", "Mechanical",
                     "Workshop", "Maintenance", "In Service", QString());
    fixture.item("Z-1", "Last", "Mechanical", "Yard", "Maintenance", "In Service", QString());
    const QString text = produce(fixture, 6);
    const int pages = int(text.count(QStringLiteral("--- page ")));
    QVERIFY2(pages >= 2, qPrintable(text));
    for (int page = 1; page <= pages; ++page)
        QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)));
    // Each page's text begins with its marker, so the empty part ahead of the first marker is
    // skipped and byPage[0] is page 1.
    const QStringList byPage = text.split(QStringLiteral("--- page "), Qt::SkipEmptyParts);
    QCOMPARE(byPage.size(), pages);
    // The first page opens the group; the second one goes on with it.
    expectInOrder(byPage[0], {"Item | Description", "Location: Workshop", "W-000"});
    QVERIFY(!byPage[0].contains("(continued)"));
    expectInOrder(byPage[1], {"Item | Description", "Location: Workshop (continued)", "W-0"});
    expectInOrder(byPage.last(), {"W-089", "Location: Yard", "Z-1"});
    // Every item once, in order.
    QStringList items;
    // Only item lines start with W-; the cell before the first bar is the reference. Ninety of
    // them, already in sorted order, is the expected result.
    for (const QString& line : text.split('\n'))
        if (line.startsWith("W-")) items << line.section(" | ", 0, 0);
    QCOMPARE(items.size(), 90);
    QStringList sorted = items;
    sorted.sort();
    QCOMPARE(items, sorted);
}

// The actions by location and by department list every action: those whose item is not in the
// item list follow the others under a heading of their own, item by item; an item matches in
// any case, as the forms find it. An action whose item differs from one in the list by the case
// of a letter outside A to Z is not found under that item, so it is listed with those not in it.
void TestReportContents::everyActionListed_data() {
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("heading");
    QTest::newRow("13 by location") << 13 << "Location: Workshop";
    QTest::newRow("14 by department") << 14 << "Department: Maintenance";
}

void TestReportContents::everyActionListed() {
    QFETCH(int, report);
    QFETCH(QString, heading);
    ReportFixture fixture;
    fixture.item("A-1", "Lathe", "Mechanical", "Workshop", "Maintenance", "In Service", "");
    fixture.action("a-1", "Oil ways", 5);
    fixture.action("Z-9", "Sharpen", 3);
    // B-5 and b-5 are no listed item but one reference in two spellings: they share one heading,
    // written B-5.
    fixture.action("B-5", "Check guard", 1);
    fixture.action("b-5", "Check stop", 2);
    fixture.item("Ö-2", "Oil pump", "Mechanical", "Workshop", "Maintenance", "In Service", "");
    // Entered as ö-2 for the item Ö-2; it must come under the listed item's heading, spelled as in
    // the item list.
    fixture.action("ö-2", "Drain sump", 4);
    // Fifty more actions of Z-9 carry its group over the end of the page, so both headings, that
    // of the part and that of the item, must be repeated as continued.
    for (int i = 0; i < 50; ++i)
        fixture.action("Z-9", QStringLiteral("Step %1").arg(i, 2, 10, QLatin1Char('0')), i);
    const QString text = produce(fixture, report);
    QVERIFY(!text.isEmpty());
    // Sharpen, due in 3 days, comes before Step 00, due today: within an item, the lines do not
    // follow the due date.
    expectInOrder(
        text, {heading, "Item: A-1   Lathe", "Oil ways", "Items not in the item list", "Item: B-5",
               "Check guard", "Check stop", "Item: Z-9", "Sharpen", "Step 00", "--- page 2 ---",
               "Items not in the item list (continued)", "Item: Z-9 (continued)", "Step 49"});
    QCOMPARE(text.count(QStringLiteral("Item: B-5")), 1);
    QCOMPARE(text.count(QStringLiteral("Item: b-5")), 0);
    // An action's item matches a listed item whatever the case of any letter, as a lookup of it
    // does: ö-2 is done on the item Ö-2, not left out of the list.
    expectInOrder(text, {"Item: Ö-2", "Drain sump", "Items not in the item list", "Item: Z-9"});
    QCOMPARE(text.count(QStringLiteral("Item: ö-2")), 0);
    // Each action line has its method after a bar, so this counts the lines: the five actions
    // entered one by one and the fifty steps, none lost or listed twice.
    QCOMPARE(text.count(QStringLiteral(" | Procedure ")), 55);
}

// The overdue list reads a window that holds most of the actions differently from one that
// holds few; the lines come in the same order either way, actions of one item due on one day
// in the order they were entered.
void TestReportContents::sameOrderWhateverShareIsDue_data() {
    QTest::addColumn<int>("notDue");
    // With 0 all five actions of the test are due; with 60 more that are not, five of 65 are,
    // about 8 in a hundred.
    QTest::newRow("all due") << 0;
    QTest::newRow("few due") << 60;
}

void TestReportContents::sameOrderWhateverShareIsDue() {
    QFETCH(int, notDue);
    ReportFixture fixture;
    // A-9, two days earlier, comes first. M-1 goes ahead of M-2 though entered after it. M-2 and
    // m-2 are one item, so Zeta, Alpha and Gamma stay in the order of entry, which is neither that
    // of their names nor that of the spelling.
    fixture.action("M-2", "Zeta", -3);
    fixture.action("m-2", "Alpha", -3);
    fixture.action("M-1", "Beta", -3);
    fixture.action("M-2", "Gamma", -3);
    fixture.action("A-9", "Delta", -5);
    for (int i = 0; i < notDue; ++i) fixture.action(QStringLiteral("F-%1").arg(i), "Later", 100);
    const QString text = produce(fixture, 2);
    expectInOrder(text, {"A-9 | Delta", "M-1 | Beta", "M-2 | Zeta", "m-2 | Alpha", "M-2 | Gamma"});
    QCOMPARE(text.count(QStringLiteral(" | Procedure ")), 5);
}

// Whichever way the window is read, its lines come in the order the register's own sorted query
// gives: items compared by their keys (case and accents folded), undated actions left out,
// actions of one item due on one day in the order they were entered, item references alike
// in their first twenty letters told apart by the rest.
void TestReportContents::windowInTheRegistersOwnOrder_data() {
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("latest");  // the window's last day
    QTest::addColumn<int>("later");   // how much later than the first the actions fall due
    // The due days run from -9 to 2 when later is 0, and from -1 to 10 when it is 8. For a window
    // ending today that is ten of the twelve days or only two; a window of 30 days holds all
    // twelve.
    QTest::newRow("overdue, most due") << 2 << 0 << 0;
    QTest::newRow("within a month, all due") << 3 << 30 << 0;
    QTest::newRow("overdue, few due") << 2 << 0 << 8;
}

void TestReportContents::windowInTheRegistersOwnOrder() {
    QFETCH(int, report);
    QFETCH(int, latest);
    QFETCH(int, later);
    ReportFixture fixture;
    // References that put the comparison of keys to work: B-1 with b-1, Ä-3 with A-3, Mß with MSS,
    // 10 with 9 as text, and long ones that differ only after their first twenty letters. The
    // letters outside ASCII are written as escapes, so they do not depend on the encoding of the
    // source.
    const QStringList items =
        QStringLiteral(
            "B-1|b-1|\u00c4-3|A-3|a-30|Z|z-|\u00c9-2|e-2|M\u00df|MSS|10|9|A b|"
            "LONG-REFERENCE-OF-ITEM-0002|long-reference-of-item-0001|"
            "LONG-REFERENCE-OF-ITEM-00010")
            .split(QLatin1Char('|'));
    QRandomGenerator random(12345);  // the same rows on every run
    for (int i = 0; i < 240; ++i) {
        // Every 23rd row, from row 0, has no due date: 11 of the 240. The other 229 fall on 17 ×
        // 12 = 204 pairs of reference and day, so some are bound to share both and have only the
        // order of entry to tell them apart.
        const QVariant due =
            i % 23 == 0 ? QVariant() : QVariant(int(random.bounded(12)) - 9 + later);
        fixture.action(items[int(random.bounded(int(items.size())))],
                       QStringLiteral("Act %1").arg(i, 3, 10, QLatin1Char('0')), due);
    }
    // The expected lines come from the register itself: the query is parsed from the bracketed
    // form with datevalue, turned into the SQL of the open database, and run with its bound
    // values. It gives item and action for the window, sorted by date and then by item.
    const store::SqlQuery query = store::SqlText::parse(
        QStringLiteral("select [item],[actionreqd] from [ostreltable] where "
                       "[nextdate]<=datevalue(\"%1\") order by [nextdate],[item]")
            .arg(d(latest)));
    auto statement =
        fixture.folder.db().prepare(query.statementText(fixture.folder.db().dialect()));
    statement->bindAll(query.boundValues());
    QStringList expected;
    while (statement->step())
        expected << statement->value(0).toString() + " | " + statement->value(1).toString();
    // Guards against a test that passes on next to nothing: with an empty window the checks below
    // would have no line to compare. Two days of twelve out of 229 rows should give about 38.
    QVERIFY(expected.size() > 20);

    const QString text = produce(fixture, report);
    expectInOrder(text, expected);
    // expectInOrder() allows other lines in between; equal counts rule out that the report holds
    // actions the query does not.
    QCOMPARE(text.count(QStringLiteral(" | Procedure Act")), expected.size());
}

void TestReportContents::emptyReport() {
    // fillRegister() is not called, so the register has no rows. A report with nothing in it still
    // makes one page, with its title and a sentence saying so, for lists and input sheets alike.
    ReportFixture fixture;
    const QString listing = produce(fixture, 2);
    expectInOrder(listing, {"--- page 1 ---", "Actions Overdue", "Page 1 of 1",
                            "There is nothing to report."});
    const QString sheets = produce(fixture, 9);
    expectInOrder(sheets, {"Field Input Sheet Overdue", "There is nothing to report."});
    QVERIFY(!sheets.contains("--- page 2 ---"));
}

// The windows count from the day the report is run.
void TestReportContents::windowsMoveWithToday() {
    ReportFixture fixture;
    fixture.fillRegister();
    // The day is moved after the rows are entered and before the run. Calibrate of SCALE-02, 8
    // days ahead before, is now 7 and comes in, while Clean is still 29 days off. d() keeps
    // counting from the fixture's own day, so d(1) is the new date of printing.
    store::Clock::setToday(
        ReportFixture::today().addDays(1));  // 2 March: SCALE-02 is within a week
    const QString week = produce(fixture, 4);
    expectInOrder(week, {"ORPHAN-9", "PUMP-01 | Inspect seals", "PUMP-01 | Replace filter",
                         "GAUGE-07 | Calibrate", "SCALE-02 | Calibrate"});
    QVERIFY(!week.contains("SCALE-02 | Clean"));
    QVERIFY(week.contains("Printed: " + d(1)));
}

// A report drawn after its rows have changed since it was counted says how many pages it has
// now, on every page.
void TestReportContents::pagesFollowRowsChangedSinceCounted() {
    ReportFixture fixture;
    fixture.fillRegister();
    // The report object is kept, not its text: the same report is produced again below, after the
    // register has grown.
    const auto produced = run(fixture, 1);
    QVERIFY(produced);
    const auto& report = *produced;
    QVERIFY(report.text().contains("Page 1 of 1"));
    for (int i = 0; i < 100; ++i)
        fixture.item(QStringLiteral("T-%1").arg(i, 3, 10, QLatin1Char('0')), "Test instrument",
                     "Instruments", "Store", "Quality", "In Service", QString::number(1000 + i));
    const QString text = report.text();
    const int pages = int(text.count(QStringLiteral("--- page ")));
    QVERIFY2(pages >= 3, qPrintable(text));
    for (int page = 1; page <= pages; ++page)
        QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)));
    // The line end matters: "of 1" alone is also found in "of 10" and above. A hit would mean a
    // page head still carrying the count from before the rows were added.
    QVERIFY(!text.contains("of 1\n"));
    QCOMPARE(report.text(), text);
}

void TestReportContents::columnsMakeRoomForTheirWidestValue_data() {
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("description");
    // References of as many characters but of wide letters, beside descriptions of every size.
    QTest::newRow("wide reference, long description")
        << QString(30, QLatin1Char('W')) << "A long description of a test instrument, in full";
    QTest::newRow("wide reference, wide description")
        << QString(30, QLatin1Char('M')) << QString(50, QLatin1Char('W'));
    QTest::newRow("wide reference alone")
        << QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW-MMM") << "Gauge";
}

// The item listing's column of references is as wide as its widest value, not as many
// characters of a typical width: a reference of wide letters is shown whole (at worst a little
// smaller), however long the other columns' values are.
void TestReportContents::columnsMakeRoomForTheirWidestValue() {
    QFETCH(QString, reference);
    QFETCH(QString, description);
    ReportFixture fixture;
    fixture.fillRegister();
    // Thirty narrow letters, as many characters as the thirty W or M of the data rows but much
    // narrower. Going by the number of characters would treat the two alike.
    fixture.item(QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiii"), "Narrow", "Instruments", "Store",
                 "Quality", "In Service", "1");
    fixture.item(reference, description, "Instruments", "Maintenance Bay", "Quality", "In Service",
                 "2");
    test::RecordingViewer viewer;
    reports::ReportEngine engine;
    engine.setDataSource([&] { return fixture.folder.databasePath(); });
    engine.setReportFile(fixture.file(QStringLiteral("report1.rpt")));
    QCOMPARE(engine.run(), reports::status::Produced);
    const auto& produced = *viewer.shown.at(0);
    // Two passes: the first finds the number of pages, and the second is given it and draws. Only
    // the texts of the second are looked at.
    BoxRecordingSink counting;
    const auto counted = produced.produce(counting, produced.pageSize());
    BoxRecordingSink drawn;
    produced.produce(drawn, produced.pageSize(), counted);

    using Style = reports::PageSink::Style;
    // The reference is checked together with two column headings, since a wide first column must
    // not squeeze the others until their headings no longer fit.
    for (const QString& value : {reference, QStringLiteral("Item"), QStringLiteral("Department")}) {
        const auto placed = std::find_if(drawn.texts.begin(), drawn.texts.end(),
                                         [&](const auto& t) { return t.text == value; });
        QVERIFY2(placed != drawn.texts.end(), qPrintable(value));
        const qreal width = reports::ReportFonts::width(placed->style, value);
        // The width is measured at full size; a text passes if it fits the box when drawn at
        // SmallestScale, so being shrunk a little is allowed and being cut is not.
        QVERIFY2(width * reports::CellFitter::SmallestScale <= placed->box.width(),
                 qPrintable(QStringLiteral("%1: %2 points wide in a box of %3")
                                .arg(value)
                                .arg(width)
                                .arg(placed->box.width())));
        if (placed->style == Style::Body) QVERIFY(placed->box.width() > 0);
    }
    // A file is written only when the variable names a directory, one for each data row, named
    // after its tag.
    const QByteArray keep = qgetenv("OSTREL_REPORT_PDF_DIR");
    if (!keep.isEmpty())
        produced.savePdf(QString::fromLocal8Bit(keep) +
                         QStringLiteral("/widest-%1.pdf").arg(QTest::currentDataTag()));
}

void TestReportContents::savedAsPdf_data() {
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("items");
    QTest::newRow("items listing, three pages") << 1 << 100;
    QTest::newRow("actions by location") << 13 << 0;
    QTest::newRow("history") << 5 << 0;
    QTest::newRow("input sheets") << 11 << 0;
}

// The PDF file holds the pages the report counts, in the page size of its orientation. Set
// OSTREL_REPORT_PDF_DIR to keep the files for looking at.
void TestReportContents::savedAsPdf() {
    QFETCH(int, report);
    QFETCH(int, items);
    ReportFixture fixture;
    fixture.fillRegister();
    for (int i = 0; i < items; ++i)
        fixture.item(QStringLiteral("T-%1").arg(i, 3, 10, QLatin1Char('0')),
                     "A long description of a test instrument, in full", "Instruments", "Store",
                     "Quality", "In Service", QString::number(1000 + i));
    test::RecordingViewer viewer;
    reports::ReportEngine engine;
    engine.setDataSource([&] { return fixture.folder.databasePath(); });
    engine.setReportFile(fixture.file(QStringLiteral("report%1.rpt").arg(report)));
    QCOMPARE(engine.run(), reports::status::Produced);
    // A reference into the report the viewer holds, so the viewer must stay alive as long as it is
    // used; at() throws if nothing was shown.
    const auto& produced = *viewer.shown.at(0);
    const QString pdf = fixture.file(QStringLiteral("report%1.pdf").arg(report));
    produced.savePdf(pdf);

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // Counts the page objects of the file by the character that follows /Type /Page: a line end, a
    // space or a slash. The page tree is written /Type /Pages and must not be counted; its s is
    // none of these.
    QCOMPARE(int(bytes.count("/Type /Page\n")) + int(bytes.count("/Type /Page\r")) +
                 int(bytes.count("/Type /Page ")) + int(bytes.count("/Type /Page/")),
             produced.countPages());
    if (items > 0) QVERIFY(produced.countPages() >= 3);
    const QByteArray keep = qgetenv("OSTREL_REPORT_PDF_DIR");
    if (!keep.isEmpty()) {
        // QFile::copy() does not overwrite, so the file kept from an earlier run is removed first.
        QFile::remove(QString::fromLocal8Bit(keep) + "/" + QFileInfo(pdf).fileName());
        QFile::copy(pdf, QString::fromLocal8Bit(keep) + "/" + QFileInfo(pdf).fileName());
    }
}

// The window a produced report opens in: the pages in print preview, beside the form.
void TestReportContents::previewWindow() {
    ReportFixture fixture;
    fixture.fillRegister();
    test::RecordingViewer viewer;
    reports::ReportEngine engine;
    engine.setDataSource([&] { return fixture.folder.databasePath(); });
    engine.setReportFile(fixture.file("report10.rpt"));
    QCOMPARE(engine.run(), reports::status::Produced);
    // QPointer turns null when the window is destroyed. The preview is made without an owner and
    // has to delete itself when closed, which the last line waits for.
    QPointer<reports::ReportPreview> preview = new reports::ReportPreview(viewer.shown.at(0));
    preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QVERIFY(!preview->isModal());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Field Input Sheet Overdue in 1 Week"));
    auto* pages = preview->findChild<reports::PageView*>("pages");
    QVERIFY(pages);
    QCOMPARE(pages->pageCount(), 4);
    // The first sheet shows, white, with the report's black text on it.
    const QImage shown = pages->viewport()->grab().toImage();
    // Looks at every second pixel of every second row and counts those darker than a grey of 60; a
    // blank white page would give none.
    int dark = 0;
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            if (qGray(shown.pixel(x, y)) < 60) ++dark;
    QVERIFY(dark > 50);
    QVERIFY(pages->keptPages() >= 1 && pages->keptPages() <= 4);
    QVERIFY(preview->findChild<QAction*>("saveaspdf"));
    const QByteArray keep = qgetenv("OSTREL_SCREENSHOT_DIR");
    if (!keep.isEmpty()) preview->grab().save(QString::fromLocal8Bit(keep) + "/preview.png");
    preview->close();
    // Deletion may wait for the event loop, so the check is repeated until the pointer is null or
    // time runs out.
    QTRY_VERIFY(preview.isNull());
}

// Leafing through a long report to its end shows its last page while the preview holds no
// more than a few pages as pictures; zoom keeps the page in view.
void TestReportContents::previewLeafsThroughManyPages() {
    ReportFixture fixture;
    // Enough rows for at least 15 pages, well above the six the preview may keep, so it has to let
    // pages go on the way down.
    for (int i = 0; i < 700; ++i)
        fixture.item(QStringLiteral("P-%1").arg(i, 4, 10, QLatin1Char('0')), "Part", "Mechanical",
                     "Workshop", "Maintenance", "In Service", QString());
    test::RecordingViewer viewer;
    reports::ReportEngine engine;
    engine.setDataSource([&] { return fixture.folder.databasePath(); });
    engine.setReportFile(fixture.file("report1.rpt"));
    QCOMPARE(engine.run(), reports::status::Produced);
    const int total = viewer.shown.at(0)->countPages();
    QVERIFY(total >= 15);
    QPointer<reports::ReportPreview> preview = new reports::ReportPreview(viewer.shown.at(0));
    preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    auto* pages = preview->findChild<reports::PageView*>("pages");
    auto* label = preview->findChild<QLabel*>("pagelabel");
    QVERIFY(pages && label);
    QCOMPARE(pages->pageCount(), total);
    QCOMPARE(label->text().trimmed(), QStringLiteral("Page 1 of %1").arg(total));
    QScrollBar* bar = pages->verticalScrollBar();
    for (int step = 1; step <= 20; ++step) {
        // Multiplying first keeps the steps even in whole numbers, where step / 20 would be 0 up
        // to the last one; at step 20 the bar is exactly at its maximum.
        bar->setValue(bar->maximum() * step / 20);
        // repaint() draws at once, so the pages now in view have been made into pictures before
        // they are counted; update() would leave that to the event loop.
        pages->viewport()->repaint();
        QVERIFY(pages->keptPages() <= 6);
    }
    QCOMPARE(pages->currentPage(), total);
    QCOMPARE(label->text().trimmed(), QStringLiteral("Page %1 of %1").arg(total));
    // Zooming changes the height of all the pages and so the range of the bar; the last page must
    // still be the current one afterwards.
    preview->findChild<QAction*>("zoomin")->trigger();
    pages->viewport()->repaint();
    QCOMPARE(pages->currentPage(), total);
    QVERIFY(pages->keptPages() <= 6);
    preview->close();
    QTRY_VERIFY(preview.isNull());
}

QTEST_MAIN(TestReportContents)
#include "tst_reportcontents.moc"
