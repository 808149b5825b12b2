// What a failed standard may have made wrong: the calibrations made with it in the window, and
// through the chain those made with what it calibrated, on a file and on a server.

#include <QtTest>

#include "store/base/EngineError.h"
#include "store/traceability/ImpactQuery.h"
#include "store/traceability/ImpactReview.h"
#include "tests/support/registers/TestFolder.h"
#include "tests/support/registers/TraceabilityRows.h"

using namespace ostrel;
using store::ImpactQuery;
using store::ImpactReview;

namespace {

// REF-1 passes on 1 January and fails on 1 June. Meanwhile it calibrates WS-1, which calibrates
// WS-2 and DUT-B; WS-2 calibrates DUT-A and, in August, WS-1 again, which then calibrates DUT-B
// once more. Outside the window: DUT-C before the pass, DUT-D after the failure.
struct Chain {
    // Rows go in by date, except that the standards and items must exist first. ref, ws1 and ws2
    // number standards, the remaining members number history rows. A calibration names the
    // standard used, not which calibration of it was in force; that has to follow from the dates.
    explicit Chain(store::Connection& db) : rows(db) {
        ref = rows.standard("REF-1");
        ws1 = rows.standard("WS-1", "working");
        ws2 = rows.standard("WS-2", "working");
        for (const char* dut : {"DUT-A", "DUT-B", "DUT-C", "DUT-D"}) rows.item(dut);
        dutC = rows.calibration("DUT-C", "1999-12-01", "pass", {ref});
        pass = rows.calibration("REF-1", "2000-01-01", "pass");
        ws1First = rows.calibration("WS-1", "2000-02-01", "pass", {ref});
        ws2Cal = rows.calibration("WS-2", "2000-03-01", "pass", {ws1});
        // An entry on REF-1 itself inside the window, with no standard used, so that the result
        // has a row at depth 0.
        refInspect = rows.history("REF-1", "2000-03-15", "Inspect");
        dutA = rows.calibration("DUT-A", "2000-04-01", "pass", {ws2});
        dutB = rows.calibration("DUT-B", "2000-05-01", "pass", {ws1});
        fail = rows.calibration("REF-1", "2000-06-01", "fail");
        dutD = rows.calibration("DUT-D", "2000-07-01", "pass", {ref});
        ws1Again = rows.calibration("WS-1", "2000-08-01", "pass", {ws2});
        dutBAgain = rows.calibration("DUT-B", "2000-09-01", "pass", {ws1});
    }
    // Kept as a member so that tests can add further rows to the same register after the chain is
    // built.
    test::TraceabilityRows rows;
    qint64 ref, ws1, ws2, dutC, pass, ws1First, ws2Cal, refInspect, dutA, dutB, fail, dutD,
        ws1Again, dutBAgain;
};

// One line for each row, with the chain in brackets. An empty result leaves two spaces, as in "0
// REF-1 2000-03-15  []". The four texts go into a single arg call, so a percent sign in one of
// them is not taken for a place to fill.
QStringList shown(const std::vector<ImpactQuery::Row>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << QString("%1 %2 %3 %4 [%5]").arg(r.depth).arg(r.item, r.date, r.result, r.chain);
    return out;
}

}  // namespace

class ImpactQueryTest : public QObject {
    Q_OBJECT

private slots:
    void failureFollowsTheChain();
    void whereUsedInAnyWindow_data();
    void whereUsedInAnyWindow();
    void sameDayLoopEnds();
    void reviewListsAndCloses();
};

void ImpactQueryTest::failureFollowsTheChain() {
    test::TestFolder folder;
    Chain c(folder.db());
    // The window runs from the last good calibration before the failure, 1 January, to the failure
    // itself, 1 June.
    const ImpactQuery::Window window = ImpactQuery::windowOf(folder.db(), c.fail);
    QCOMPARE(window.since, QString("2000-01-01"));
    QCOMPARE(window.until, QString("2000-06-01"));
    QCOMPARE(window.passId, c.pass);
    // Rows come by depth, then by date. The window limits only the direct uses of REF-1: WS-1 in
    // August and DUT-B in September lie after the failure, yet are listed because they descend
    // from WS-1's calibration in February. DUT-B in September appears only at depth 4, since WS-1
    // had been calibrated anew by then.
    QCOMPARE(shown(ImpactQuery::ofFailure(folder.db(), c.fail)),
             (QStringList{"0 REF-1 2000-03-15  []", "1 WS-1 2000-02-01 pass [REF-1]",
                          "2 WS-2 2000-03-01 pass [REF-1 > WS-1]",
                          "2 DUT-B 2000-05-01 pass [REF-1 > WS-1]",
                          "3 DUT-A 2000-04-01 pass [REF-1 > WS-1 > WS-2]",
                          "3 WS-1 2000-08-01 pass [REF-1 > WS-1 > WS-2]",
                          "4 DUT-B 2000-09-01 pass [REF-1 > WS-1 > WS-2 > WS-1]"}));
    // A calibration adjusted back into tolerance starts the window anew.
    c.rows.calibration("REF-1", "2000-04-15", "adjusted");
    QCOMPARE(ImpactQuery::windowOf(folder.db(), c.fail).since, QString("2000-04-15"));
    // The window is now 15 April to 1 June. REF-1 was used for WS-1 on 1 February and inspected on
    // 15 March, both earlier, so nothing is left to start a chain from.
    QVERIFY(ImpactQuery::ofFailure(folder.db(), c.fail).empty());
}

void ImpactQueryTest::whereUsedInAnyWindow_data() {
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("found");
    // Empty dates leave both ends open, so DUT-C and DUT-D join the direct uses. Depth 1 is DUT-C,
    // WS-1 and DUT-D, which is why DUT-D in July stands before WS-2 in March at depth 2.
    QTest::newRow("REF-1 throughout")
        << "REF-1"
        << ""
        << "" << QStringList{"DUT-C 1999-12-01", "WS-1 2000-02-01",  "DUT-D 2000-07-01",
                             "WS-2 2000-03-01",  "DUT-B 2000-05-01", "DUT-A 2000-04-01",
                             "WS-1 2000-08-01",  "DUT-B 2000-09-01"};
    // WS-1's calibration in February falls outside, and everything that hangs on it goes too; only
    // the direct use in July remains.
    QTest::newRow("REF-1 after the failure") << "REF-1"
                                             << "2000-06-02"
                                             << "" << QStringList{"DUT-D 2000-07-01"};
    // WS-2 calibrated WS-1 on 1 August, a day past the end, so neither that nor DUT-B in September
    // is found.
    QTest::newRow("WS-2 up to July") << "WS-2"
                                     << ""
                                     << "2000-07-31" << QStringList{"DUT-A 2000-04-01"};
    QTest::newRow("a window with nothing") << "WS-1"
                                           << "2001-01-01"
                                           << "2001-12-31" << QStringList{};
}

void ImpactQueryTest::whereUsedInAnyWindow() {
    QFETCH(QString, standard);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, found);
    test::TestFolder folder;
    Chain c(folder.db());
    // Any name other than REF-1 and WS-1 is taken as WS-2, so a data row for another standard
    // needs a branch here.
    const qint64 id = standard == "REF-1" ? c.ref : standard == "WS-1" ? c.ws1 : c.ws2;
    QStringList rows;
    for (const auto& r : ImpactQuery::whereUsed(folder.db(), id, from, to))
        rows << r.item + ' ' + r.date;
    QCOMPARE(rows, found);
}

// Dates alone cannot end this loop, as neither calibration is earlier than the other. The search
// has to stop by itself once it comes back to a calibration it has already followed.
void ImpactQueryTest::sameDayLoopEnds() {
    test::TestFolder folder;
    test::TraceabilityRows rows(folder.db());
    const qint64 a = rows.standard("STD-A");
    const qint64 b = rows.standard("STD-B");
    // On one day each calibrates the other.
    rows.calibration("STD-A", "2000-01-01", "pass", {b});
    rows.calibration("STD-B", "2000-01-01", "pass", {a});
    QStringList found;
    for (const auto& r : ImpactQuery::whereUsed(folder.db(), a, "", ""))
        found << QString("%1 %2").arg(r.depth).arg(r.item);
    // STD-A leads to STD-B at depth 1 and back to itself at depth 2. A third step would repeat the
    // calibration of STD-B, so the list ends there.
    QCOMPARE(found, (QStringList{"1 STD-B", "2 STD-A"}));
}

void ImpactQueryTest::reviewListsAndCloses() {
    test::TestFolder folder;
    Chain c(folder.db());
    const QDate today(2000, 6, 2);
    QCOMPARE(ImpactReview::openIfFailed(folder.db(), c.dutA, today), qint64(0));  // a pass
    // For a failure the same call gives the new review's number, where the pass above gave 0.
    const qint64 id = ImpactReview::openIfFailed(folder.db(), c.fail, today);
    QVERIFY(id != 0);
    QCOMPARE(ImpactReview::openFor(folder.db(), c.fail, today), id);  // one review a failure
    ImpactReview::Review r = ImpactReview::review(folder.db(), id);
    QCOMPARE(r.item, QString("REF-1"));
    QCOMPARE(r.since, QString("2000-01-01"));
    QCOMPARE(r.opened, QString("2000-06-02"));
    // The same seven rows as in failureFollowsTheChain, with the inspection of REF-1 at depth 0
    // counted among them.
    QCOMPARE(r.affected, 7);
    QCOMPARE(ImpactReview::openReviews(folder.db()).size(), size_t(1));
    // The list stays as it was when opened, whatever is recorded later.
    c.rows.calibration("DUT-A", "2000-05-15", "pass", {c.ref});
    // The calibration just added uses REF-1 on 15 May, inside the window, so a fresh query would
    // find eight rows. Seven shows that the list was stored when the review was opened.
    const auto listed = ImpactReview::listed(folder.db(), id);
    QCOMPARE(int(listed.size()), 7);
    // Counted from 0, this is DUT-B of 1 May, reached through WS-1.
    QCOMPARE(listed[3].row.chain, QString("REF-1 > WS-1"));

    // A listed row is addressed by its history number, the same one that Chain keeps.
    ImpactReview::evaluate(folder.db(), id, c.dutA, "Rechecked against WS-3: within limits");
    QCOMPARE(ImpactReview::review(folder.db(), id).evaluated, 1);
    // Each case leaves out one text and fills the other, so both are tested on their own; the
    // single space shows that blanks count as empty.
    for (auto [evaluation, decision] : {std::pair<QString, QString>{"", "Recall"}, {"Done", " "}}) {
        QVERIFY_THROWS_EXCEPTION(
            store::EngineError,
            ImpactReview::close(folder.db(), id, evaluation, decision, "jones", today));
        // A refused close must leave the review as it was, still open for the next attempt.
        QCOMPARE(ImpactReview::review(folder.db(), id).status, QString("open"));
    }
    // Closing asks for both texts but not for each row to be evaluated: one of the seven is at
    // this point. The day given, three after 2 June, becomes the closing date.
    ImpactReview::close(folder.db(), id, "Drift of 0.02 %, within the DUTs' limits", "No recall",
                        "jones", today.addDays(3));
    r = ImpactReview::review(folder.db(), id);
    QCOMPARE(r.status, QString("closed"));
    QCOMPARE(r.closed, QString("2000-06-05"));
    QCOMPARE(r.decision, QString("No recall"));
    QVERIFY(ImpactReview::openReviews(folder.db()).empty());
    // A review names a history row: taking the row away takes its review.
    folder.exec("DELETE FROM historytable WHERE id = ?", {c.fail});
    // The review is closed by now and already missing from openReviews, so only allReviews can
    // show that it is gone.
    QVERIFY(ImpactReview::allReviews(folder.db()).empty());
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(ImpactQueryTest)
#include "tst_impactquery.moc"
