// Calibrations with readings on the action window: test points defined for the action shown
// (from a copy of its method's template), readings recorded on Do Action and stored with the
// history row in its one transaction, and a history row's result and readings shown.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include "calibration/CalibrationObjectNames.h"
#include "calibration/HistoryResultMarks.h"
#include "calibration/OutOfToleranceMarks.h"
#include "calibration/ReadingsDialog.h"
#include "calibration/TestPointsDialog.h"
#include "store/calibration/CalibrationResult.h"
#include "store/calibration/CalibrationStore.h"
#include "tests/actions/OstformFixture.h"

using namespace ostrel;
using calibration::ReadingsDialog;
using calibration::TestPointsDialog;
using store::CalibrationStore;
using store::DecisionRule;
using store::TestPoint;
using store::Tolerance;
using test::OstformFixture;

namespace {

// Drives the action window as a user would and checks what calibration leaves behind in the
// register's tables, labels, grids and dialogs. Most tests go the same way: fill the register and
// open the window, press addhis to start doing the action, enter readings, type the actual date,
// press updatec, then query the folder's database. The order matters, because the readings button
// is disabled until addhis has been pressed and again after a successful Update. The tests share
// no state, as each builds its own fixture; what they have in common are the helpers here, whose
// two test points supply the limits behind the expected verdicts.
TestPoint volts(double nominal) {
    TestPoint p;
    p.name = QStringLiteral("%1 V DC").arg(nominal);
    p.nominal = nominal;
    p.unit = QStringLiteral("V");
    // The verdicts expected below follow from this 0.1 V and the uncertainty of 0.02 V. At 10 V by
    // the simple rule, 10.1 passes, being 0.1 off, and 10.2 fails. By the guard band 10.05 passes,
    // while 10.1 lies too near the limit to be decided. Changing any of these numbers changes the
    // expected results in the tests.
    p.tolerance = {.kind = Tolerance::Kind::Absolute, .amount = 0.1};
    p.uncertainty = 0.02;
    p.coverage = 2;
    return p;
}

// PUMP-01 Calibrate by the method Bench test, whose template holds two points, and ALPHA-1
// Inspect without points; the window opened on PUMP-01.
void fill(OstformFixture& f, DecisionRule::Kind rule = DecisionRule::Kind::Simple) {
    // All rows go in before the window is opened further down, so that it finds them when it first
    // reads the register.
    f.addReferenceLists();
    f.addItem("ALPHA-1");
    f.addItem("PUMP-01");
    f.addAction("ALPHA-1", "Inspect", "Weekly", "Smith", "2000-03-10", "2000-03-17");
    f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-01-10", "2000-02-09", "Patel");
    // The method must be in the register by now, since the id is dereferenced directly in the next
    // statement.
    const auto method = CalibrationStore::methodId(f.folder.db(), "Bench test");
    // The points are stored with the method and not with the action. PUMP-01 therefore starts
    // without points of its own and is offered these as a template.
    CalibrationStore::setMethodPoints(f.folder.db(), *method, {volts(1), volts(10)}, rule);
    f.open();
    // The window opens on the first row in item order, ALPHA-1, so one step brings it to PUMP-01.
    f.move("next");
}

// Presses the button and returns the dialog of the wanted type that is then visible among the
// window's children. This depends on the click returning while the dialog is still open, so the
// test can go on to fill it in.
template <typename Dialog>
Dialog* openDialog(OstformFixture& f, const char* button) {
    f.click(button);
    // A dialog closed earlier may still be a child of the window until its deletion is carried
    // out, hence the test for visibility and not just for the type.
    for (Dialog* dialog : f.form->findChildren<Dialog*>())
        if (dialog->isVisible()) return dialog;
    // qFatal ends the program, so there is no null to return and the callers use the pointer
    // without checking it.
    qFatal("no dialog after %s", button);
}

// Finds a table by its object name. findChild gives null when no child has that name and type, and
// the callers use the result directly, so the name must be one the given dialog really sets.
QTableWidget* table(QWidget* dialog, const char* name) {
    return dialog->findChild<QTableWidget*>(name);
}

// Records the readings (as found, as left) of the action being done, with the certificate
// number typed when one is given.
void record(OstformFixture& f, const QList<QPair<QString, QString>>& readings,
            const QString& certificate = {}) {
    // Needs an action being done, with addhis pressed before, since the button that opens the
    // dialog is disabled otherwise.
    auto* dialog = openDialog<ReadingsDialog>(f, "readingsButton");
    if (!certificate.isEmpty())
        dialog->findChild<QLineEdit*>(calibration::CalibrationObjectNames::CertificateNumber)
            ->setText(certificate);
    // The table has one row per test point in the order of the points: row 0 is 1 V and row 1 is
    // 10 V. The list of readings must not be longer than the points, because the cells are used
    // without a check.
    QTableWidget* t = table(dialog, calibration::CalibrationObjectNames::ReadingsTable);
    for (int row = 0; row < readings.size(); ++row) {
        t->item(row, ReadingsDialog::AsFound)->setText(readings[row].first);
        // An empty text here means that nothing was read after an adjustment, so the as found
        // reading decides the result by itself.
        t->item(row, ReadingsDialog::AsLeft)->setText(readings[row].second);
    }
    // Accepting hands the readings to the window; the tables stay as they are until updatec is
    // pressed.
    dialog->accept();
    // Deferred deletions normally wait for the event loop, which the test does not return to here.
    // Sending them now clears away a dialog that was closed with such a deletion posted, so the
    // dialog pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The query names the item but no action, so it suits an item with a single row in the table, as
// PUMP-01 has in the test that calls this.
qint64 actionId(OstformFixture& f, const QString& item) {
    return f.folder.scalar("select id from ostreltable where item = ?", {item}).toLongLong();
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table of rows for the slot it is named after, which then runs once per row. New
// tests must be declared under private slots, or they are not found.
class CalibrationTest : public QObject {
    Q_OBJECT

private slots:
    void definesPointsFromACopyOfTheTemplate();
    void storesReadingsWithTheHistoryRow_data();
    void storesReadingsWithTheHistoryRow();
    void aRefusedActionStoresNoReadings();
    void anotherUsersChangeStoresNoReadings();
    void aTypedCertificateNumberIsKept();
    void withoutPointsNothingChanges();
    void theHistoryShowsTheResultAndReadings();
    void theOverdueListMarksAnItemUntilItPasses();
    void theUserDecidesAnIndeterminatePoint();
};

// Follows the points from the method's template to the action: the dialog opens on the template,
// accepting it stores the edited list as the action's own, and the template must come through
// unchanged.
void CalibrationTest::definesPointsFromACopyOfTheTemplate() {
    OstformFixture f;
    fill(f);
    auto* dialog = openDialog<TestPointsDialog>(f, "testPointsButton");
    // The title is how the user can tell that the points shown are still the method's and not yet
    // the action's.
    QVERIFY(dialog->windowTitle().contains("PUMP-01 - Calibrate (from the method's template)"));
    QTableWidget* t = table(dialog, calibration::CalibrationObjectNames::PointsTable);
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(t->item(1, TestPointsDialog::Name)->text(), QStringLiteral("10 V DC"));
    // This item's copy is changed: a tighter tolerance at 10 V, and a third point.
    t->item(1, TestPointsDialog::Amount)->setText("0.05");
    // The button appends a row, which is index 2 after the two from the template. Its cells exist
    // at once, so they can be filled below; the columns not typed here keep what the new row came
    // with.
    f.click("addTestPointButton");
    t->item(2, TestPointsDialog::Name)->setText("100 V DC");
    t->item(2, TestPointsDialog::Nominal)->setText("100");
    t->item(2, TestPointsDialog::Amount)->setText("1");
    dialog->accept();
    // An empty list of messages shows that the dialog took the entries without complaint.
    QVERIFY(f.dialogs.messages().isEmpty());

    const std::vector<TestPoint> own =
        CalibrationStore::actionPoints(f.folder.db(), actionId(f, "PUMP-01"));
    // The two template points and the added one are stored together: accepting saves the whole
    // list shown, not just the rows that were edited.
    QCOMPARE(own.size(), size_t(3));
    QCOMPARE(own[1].tolerance.amount, 0.05);
    QCOMPARE(own[2].nominal, 100.0);
    const auto method = CalibrationStore::methodId(f.folder.db(), "Bench test");
    // The method's 10 V point still has 0.1 although the action's now has 0.05. If the dialog
    // wrote through to the template, other actions using the method would change with this one.
    QCOMPARE(CalibrationStore::methodPoints(f.folder.db(), *method)[1].tolerance.amount, 0.1);
    // Three rows, not five: the template's two points are not counted in this table, which holds
    // the points belonging to the action.
    QCOMPARE(f.folder.count("testpoints"), 3);

    // Shown again, the action's own points, no longer the template.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The earlier pointer is reassigned and not reused, because the first dialog may have been
    // deleted by the line above.
    dialog = openDialog<TestPointsDialog>(f, "testPointsButton");
    QVERIFY(!dialog->windowTitle().contains("template"));
    QCOMPARE(table(dialog, calibration::CalibrationObjectNames::PointsTable)->rowCount(), 3);
    dialog->reject();
}

void CalibrationTest::storesReadingsWithTheHistoryRow_data() {
    // The rule travels as an int, which Qt Test can store and fetch without the enum being
    // registered as a meta type. The test turns it back with DecisionRule::Kind(rule).
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("found10");  // as found at 10 V (1 V reads 1.0)
    QTest::addColumn<QString>("left10");
    QTest::addColumn<QString>("typedResults");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("storedResults");
    const int S = int(DecisionRule::Kind::Simple), G = int(DecisionRule::Kind::GuardBand);
    // 10.1 is exactly at the limit of 10 V ± 0.1 V, and the simple rule counts the limit as in
    // tolerance.
    QTest::newRow("pass") << S << "10.1"
                          << ""
                          << ""
                          << "pass"
                          << "Calibration passed";
    // 10.2 is 0.2 V off, twice the tolerance, and no as left reading follows to show an
    // adjustment.
    QTest::newRow("fail") << S << "10.2"
                          << ""
                          << ""
                          << "fail"
                          << "Calibration failed: out of tolerance";
    // The same 10.2 as found, but 10.01 as left is 0.01 V off. Failing before and passing after
    // gives a result of its own, neither pass nor fail.
    QTest::newRow("adjusted") << S << "10.2"
                              << "10.01"
                              << ""
                              << "adjusted"
                              << "Found out of tolerance, adjusted, then passed";
    // The same reading as in the first row; the rule alone makes the difference. With an
    // uncertainty of 0.02 V, a reading at the limit cannot be called in or out.
    QTest::newRow("indeterminate") << G << "10.1"
                                   << ""
                                   << ""
                                   << "indeterminate"
                                   << "Calibration indeterminate under the guard band";
    // A text typed by the user takes the place of the sentence made from the readings, while the
    // result kept beside the readings is still fail.
    QTest::newRow("typed results kept") << S << "10.2"
                                        << ""
                                        << "Sent for repair"
                                        << "fail"
                                        << "Sent for repair";
}

void CalibrationTest::storesReadingsWithTheHistoryRow() {
    QFETCH(int, rule);
    QFETCH(QString, found10);
    QFETCH(QString, left10);
    QFETCH(QString, typedResults);
    QFETCH(QString, result);
    QFETCH(QString, storedResults);
    OstformFixture f;
    fill(f, DecisionRule::Kind(rule));
    // Before Do Action there is no history row in the making for readings to belong to.
    QVERIFY(!f.get("readingsButton")->isEnabled());
    f.click("addhis");
    QVERIFY(f.get("readingsButton")->isEnabled());
    QCOMPARE(f.get<QLabel>("readingsSummary")->text(),
             QStringLiteral("2 test points: no readings recorded."));
    // 1.0 at the 1 V point is exactly nominal, so the reading at 10 V alone decides the result of
    // the data row.
    record(f, {{"1.0", ""}, {found10, left10}});
    QVERIFY(f.get<QLabel>("readingsSummary")->text().startsWith("Readings at 2 points: "));
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    // Left empty, this field is stored as the sentence drawn from the readings: in the row named
    // pass, an empty text becomes "Calibration passed".
    f.type("Text4", typedResults);
    f.click("updatec");
    QCOMPARE(f.dialogs.messages(), QStringList{"History File Updated"});

    QCOMPARE(f.folder.count("historytable"), 1);
    const QVariant history = f.folder.scalar("select id from historytable");
    QCOMPARE(f.folder.scalar("select results from historytable"), QVariant(storedResults));
    // The first three values are the date done, the next date and the results. Monthly counts as
    // 30 days here, so 10 March 2000 gives 9 April. The results text must be the same as in the
    // history row.
    QCOMPARE(f.actionRow("PUMP-01", "Calibrate").mid(0, 3),
             (QVariantList{"2000-03-10", "2000-04-09", storedResults}));
    // The result is looked up by the history row's id, which shows that the two are linked and not
    // merely both present.
    QCOMPARE(f.folder.scalar("select result from calresults where historyid = ?", {history}),
             QVariant(result));
    QCOMPARE(f.folder.scalar("select rule from calresults"),
             QVariant(DecisionRule::name(DecisionRule::Kind(rule))));
    // The sequence starts at 1, so 2 is the 10 V point. Both sides are compared as numbers, which
    // leaves aside how the reading is written in the table.
    QCOMPARE(f.folder.scalar("select asfound from readings where seq = 2").toDouble(),
             found10.toDouble());
    // One row per point, also in the adjusted case, where the as left reading shares the row of
    // the as found one.
    QCOMPARE(f.folder.count("readings"), 2);
    // After a successful Update the window has let go of the readings, so its summary is blank and
    // the button is disabled again.
    QCOMPARE(f.get<QLabel>("readingsSummary")->text(), QString());
    QVERIFY(!f.get("readingsButton")->isEnabled());

    // The next Do Action starts without readings; stored without any, it stores none.
    f.click("addhis");
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 12)));
    f.click("updatec");
    QCOMPARE(f.folder.count("historytable"), 2);
    // Still one result beside two history rows: the readings of the first action were not stored a
    // second time.
    QCOMPARE(f.folder.count("calresults"), 1);
}

void CalibrationTest::aRefusedActionStoresNoReadings() {
    OstformFixture f;
    fill(f);
    f.click("addhis");
    record(f, {{"1.0", ""}, {"10.0", ""}});
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    // The history row and readings would be accepted, the scheduled action not (a rule another
    // program added while the window is open refuses it; Do Action writes on the window's
    // handle, opened and admitted before the rule came).
    f.folder.refuseUpdates("ostreltable");
    f.click("updatec");
    // One message, in the register's own words (the rule's refusal).
    QCOMPARE(f.dialogs.messages().size(), 1);
    const QString told = f.dialogs.messages().front();
    // On a server the refusal arrives behind a prefix, so just its end is compared; on a file the
    // whole message is known.
    if (f.folder.db().onServer())
        QVERIFY2(told.endsWith(": refused."), qPrintable(told));
    else
        QCOMPARE(told, QString("The row was refused: refused."));
    // If the history row or the readings were committed ahead of the scheduled action, one of
    // these tables would hold rows now. All three empty shows that the refusal undid the lot.
    for (const char* t : {"historytable", "readings", "calresults"}) QCOMPARE(f.folder.count(t), 0);
    // The action is still being done: the readings stay recorded for a retry.
    QVERIFY(f.get<QLabel>("readingsSummary")->text().startsWith("Readings at 2 points"));
}

// Two users record the same calibration: the second is told, and nothing of theirs is stored.
void CalibrationTest::anotherUsersChangeStoresNoReadings() {
    OstformFixture f;
    fill(f);
    f.click("addhis");
    record(f, {{"1.0", ""}, {"10.0", ""}});
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    // The change comes between the window's reading of the row and its writing, which is the
    // moment a second user would interfere. It is made directly in the database, so the window
    // learns of it no earlier than at Update.
    f.folder.exec("update ostreltable set results = 'done by Jones' where item = 'PUMP-01'");
    f.click("updatec");
    QCOMPARE(f.dialogs.messages().size(), 1);
    QVERIFY2(f.dialogs.messages().front().contains("another user", Qt::CaseInsensitive),
             qPrintable(f.dialogs.messages().front()));
    // The readings themselves are valid; it is the changed action row that must keep them out,
    // along with the history row.
    for (const char* t : {"historytable", "readings", "calresults"}) QCOMPARE(f.folder.count(t), 0);
}

void CalibrationTest::aTypedCertificateNumberIsKept() {
    OstformFixture f;
    fill(f);
    f.click("addhis");
    // The third argument goes into the certificate field of the dialog. Left out, as in the second
    // round below, that field is not touched.
    record(f, {{"1.0", ""}, {"10.0", ""}}, "LAB-2000/17");
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    f.click("updatec");
    QCOMPARE(f.folder.scalar("select certno from calresults"), QVariant("LAB-2000/17"));
    // The next calibration is numbered from its history row again.
    f.click("addhis");
    record(f, {{"1.0", ""}, {"10.0", ""}});
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 12)));
    f.click("updatec");
    // Two history rows exist by now, and the one with the greatest id is taken as the one just
    // stored.
    const qint64 second = f.folder.scalar("select max(id) from historytable").toLongLong();
    // Without a typed number the certificate number is derived from the history row's id. The
    // typed LAB-2000/17 belonged to the first calibration and must not carry over.
    QCOMPARE(f.folder.scalar("select certno from calresults where historyid = ?", {second}),
             QVariant(CalibrationStore::derivedCertificateNumber(second)));
}

void CalibrationTest::withoutPointsNothingChanges() {
    OstformFixture f;
    fill(f);
    f.move("previous");  // ALPHA-1 Inspect: its method has points, but it has none... of its own
    // With the method emptied, the action has neither points of its own nor a template to take
    // them from.
    f.folder.exec("update ostreltable set method = '' where item = 'ALPHA-1'");
    // The table was changed behind the window's back, so its data must be read again before Do
    // Action; otherwise the window could go on with the method it had read before.
    f.data("Data1")->refresh();
    f.click("addhis");
    QVERIFY(!f.get("readingsButton")->isEnabled());
    QCOMPARE(f.get<QLabel>("readingsSummary")->text(),
             QStringLiteral("No test points: no readings to record."));
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    f.click("updatec");
    // An action without points is still stored in the ordinary way, with the ordinary message.
    QCOMPARE(f.dialogs.messages(), QStringList{"History File Updated"});
    QCOMPARE(f.folder.count("historytable"), 1);
    // No readings means no sentence either: the results stay as empty as the user left them.
    QCOMPARE(f.folder.scalar("select results from historytable"), QVariant(""));
    for (const char* t : {"readings", "calresults"}) QCOMPARE(f.folder.count(t), 0);
}

void CalibrationTest::theHistoryShowsTheResultAndReadings() {
    OstformFixture f;
    fill(f);
    f.addHistory("PUMP-01", "Service", "1999-12-01");  // a row without readings
    // A register with no calibration results yet shows no Result column; the first readings
    // stored bring it.
    QVERIFY(f.showTab("History Details"));
    auto* grid = f.get<widgets::DataGrid>("DBGrid3");
    // The column is found by its header, so the test does not depend on its position. It is in the
    // model from the start and merely hidden, which is why the same index can be used again after
    // the readings are stored.
    int result = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == "Result") result = c;
    QVERIFY(result >= 0);
    QVERIFY(grid->isColumnHidden(result));
    QVERIFY(f.showTab("Update"));
    f.click("addhis");
    // 10.2 is out of tolerance and 10.0 is nominal, so the result expected below is adjusted.
    record(f, {{"1.0", ""}, {"10.2", "10.0"}});
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    f.click("updatec");
    QVERIFY(f.showTab("History Details"));
    QVERIFY(!grid->isColumnHidden(result));
    QCOMPARE(f.grid("DBGrid3").size(), 2);
    // The Service row is in the table too, so the id is chosen by the action's name.
    const qint64 history =
        f.folder.scalar("select id from historytable where actionreqd = 'Calibrate'").toLongLong();
    // Goes through both rows without assuming which comes first; the action's name in column 1
    // tells what to expect of the row.
    for (int row = 0; row < 2; ++row) {
        grid->setCurrentIndex(grid->model()->index(row, 0));
        const bool calibrated = grid->cellText(row, 1) == "Calibrate";  // the row chosen
        // Each row of the list shows whether it carries readings, and their result.
        auto* marks = qobject_cast<calibration::HistoryResultMarks*>(grid->itemDelegate());
        QVERIFY(marks);
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const auto mark = marks->markOf(grid->model()->index(row, column));
            // The mark belongs to the row as a whole, so every column must answer alike: a mark
            // throughout for Calibrate, none for Service.
            QCOMPARE(mark.has_value(), calibrated);
            if (!mark) continue;
            QCOMPARE(mark->result, store::CalibrationResult::Kind::Adjusted);
            QCOMPARE(mark->certificateNumber, CalibrationStore::derivedCertificateNumber(history));
        }
        QVERIFY(f.get("historyReadingsButton")->isVisibleTo(f.form));
        // The button stays visible on both rows and is merely disabled where there is nothing to
        // show, so the page keeps its layout while the user moves through the list.
        QCOMPARE(f.get("historyReadingsButton")->isEnabled(), calibrated);
        QCOMPARE(f.get<QLabel>("historyCalibration")->text(),
                 calibrated ? QStringLiteral("Calibration %1: Found out of tolerance, adjusted, "
                                             "then passed, readings at 2 points")
                                  .arg(CalibrationStore::derivedCertificateNumber(history))
                            : QStringLiteral("No calibration readings for this history row."));
        if (!calibrated) continue;
        auto* dialog = openDialog<ReadingsDialog>(f, "historyReadingsButton");
        QTableWidget* t = table(dialog, calibration::CalibrationObjectNames::ReadingsTable);
        QCOMPARE(t->item(1, ReadingsDialog::AsFound)->text(), QStringLiteral("10.2"));
        // The dialog judges the two readings separately: 10.2 as found is out, 10.0 as left is in.
        QCOMPARE(t->item(1, ReadingsDialog::FoundResult)->text(), QStringLiteral("OUT"));
        QCOMPARE(t->item(1, ReadingsDialog::LeftResult)->text(), QStringLiteral("In tolerance"));
        // Readings already in the history are for looking at; the cells must not take input.
        QVERIFY(!(t->item(1, ReadingsDialog::AsFound)->flags() & Qt::ItemIsEditable));
        dialog->reject();
    }
}

// PUMP-01 has a Service overdue beside its calibration: the overdue list shows it marked while
// its last calibration failed.
void CalibrationTest::theOverdueListMarksAnItemUntilItPasses() {
    OstformFixture f;
    // Added before fill, since fill opens the window and the overdue list should have the row from
    // the start.
    f.addAction("PUMP-01", "Service", "Monthly", "Smith", "2000-01-01", "2000-03-01");
    fill(f);
    auto* overdue = f.get<widgets::DataGrid>("DBGrid5");
    auto* marks = qobject_cast<calibration::OutOfToleranceMarks*>(overdue->itemDelegate());
    QVERIFY(marks);
    const auto markedItems = [&] {
        QStringList items;
        // The delegate is asked about column 1, the action, while the item's name is read from
        // column 0 of the same row.
        for (int row = 0; row < overdue->shownRowCount(); ++row)
            if (marks->marked(overdue->model()->index(row, 1))) items << overdue->cellText(row, 0);
        return items;
    };
    QCOMPARE(f.grid("DBGrid5"), (QStringList{"PUMP-01|Calibrate", "PUMP-01|Service"}));
    QCOMPARE(markedItems(), QStringList());

    const auto calibrate = [&](const QString& found10, const QDate& day) {
        // A calibration moves the next date on by its period, for example from 10 March to 9
        // April. Putting it back to 9 February lets both rounds start from the same schedule.
        f.folder.exec(
            "update ostreltable set nextdate = '2000-02-09' where actionreqd = 'Calibrate'");
        f.data("Data1")->refresh();
        f.move("last");  // PUMP-01 Calibrate
        // PUMP-01 has two actions, so the step to the last row is checked to have reached
        // Calibrate and not Service.
        QCOMPARE(f.text("DBCombo2"), QStringLiteral("Calibrate"));
        f.click("addhis");
        record(f, {{"1.0", ""}, {found10, ""}});
        f.type("SSDateCombo1", OstformFixture::shown(day));
        f.click("updatec");
    };
    calibrate("10.3", QDate(2000, 3, 10));
    QCOMPARE(f.folder.scalar("select item || ' ' || result from calresults join historytable h "
                             "on h.id = historyid"),
             QVariant("PUMP-01 fail"));
    // Calibrate has left the list, being due on 9 April now. The mark shows on the Service row,
    // because it goes by the item and not by the action that failed.
    QCOMPARE(f.grid("DBGrid5"), QStringList{"PUMP-01|Service"});
    QCOMPARE(markedItems(), QStringList{"PUMP-01"});
    calibrate("10.05", QDate(2000, 3, 12));
    // 10.05 is within 0.1 V, so the latest result is a pass and the mark goes, although the
    // earlier failure remains in the history.
    QCOMPARE(markedItems(), QStringList());
    QCOMPARE(f.dialogs.messages(), (QStringList{"History File Updated", "History File Updated"}));
}

// Under the guard band, 1.1 V against 1 V ± 0.1 V (U 0.02 V) is indeterminate: the readings
// dialog asks the user's decision there only, and the decision is stored in that reading's verdict
// and shown, as decided, in the result, on the History page and in the history row's readings.
void CalibrationTest::theUserDecidesAnIndeterminatePoint() {
    OstformFixture f;
    fill(f, DecisionRule::Kind::GuardBand);
    f.click("addhis");
    // The dialog is worked here directly and not through record, because the decision has to be
    // made between typing the readings and accepting.
    auto* dialog = openDialog<ReadingsDialog>(f, "readingsButton");
    QTableWidget* t = table(dialog, calibration::CalibrationObjectNames::ReadingsTable);
    t->item(0, ReadingsDialog::AsFound)->setText("1.1");
    t->item(1, ReadingsDialog::AsFound)->setText("10.05");
    // Fetches the combo box from its cell at each call, so none is held while the readings are
    // being changed. A cell without a combo box gives null, which is checked once for both rows
    // before use.
    const auto decision = [&](int row) {
        return qobject_cast<QComboBox*>(t->cellWidget(row, ReadingsDialog::Decision));
    };
    QVERIFY(decision(0) && decision(1));
    QCOMPARE(decision(0)->objectName(),
             QString::fromLatin1(calibration::CalibrationObjectNames::Decision));
    QVERIFY(decision(0)->isEnabled());
    QVERIFY(!decision(1)->isEnabled());  // in tolerance: the rule decides
    auto* result = dialog->findChild<QLabel*>(calibration::CalibrationObjectNames::Result);
    QCOMPARE(result->text(),
             QStringLiteral("Result: Calibration indeterminate under the guard band"));
    // Deciding does not replace the verdict of the rule: the text keeps "indeterminate" and adds
    // the decision after it.
    decision(0)->setCurrentText("pass");
    const QString decided =
        QStringLiteral("Calibration indeterminate under the guard band; decided pass");
    QCOMPARE(result->text(), "Result: " + decided);
    // A reading typed again out of the band takes the decision away.
    t->item(0, ReadingsDialog::AsFound)->setText("1.2");
    // 1.2 is 0.2 V off at the 1 V point and plainly out, so there is nothing left to decide. A
    // decision left standing here would turn a failed point into a pass.
    QVERIFY(!decision(0)->isEnabled());
    QCOMPARE(decision(0)->currentText(), QString());
    t->item(0, ReadingsDialog::AsFound)->setText("1.1");
    decision(0)->setCurrentText("pass");
    dialog->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.get<QLabel>("readingsSummary")->text(), "Readings at 2 points: " + decided);
    f.type("SSDateCombo1", OstformFixture::shown(QDate(2000, 3, 10)));
    f.click("updatec");
    QCOMPARE(f.dialogs.messages(), QStringList{"History File Updated"});

    const QVariant history = f.folder.scalar("select id from historytable");
    // The result counts the decided point as passed, so the calibration is stored as a pass; that
    // a person decided it is kept in the readings and in the text.
    QCOMPARE(f.folder.scalar("select result from calresults where historyid = ?", {history}),
             QVariant("pass"));
    // Point 1 was decided by the user and point 2 by the rule, and the stored verdicts keep the
    // two apart.
    for (const auto& [seq, verdict] : {std::pair{1, "decided pass"}, std::pair{2, "pass"}})
        QCOMPARE(f.folder.scalar("select foundresult from readings where historyid = ? and seq = ?",
                                 {history, seq}),
                 QVariant(verdict));
    QCOMPARE(f.folder.scalar("select results from historytable"), QVariant(decided));

    QVERIFY(f.showTab("History Details"));
    auto* grid = f.get<widgets::DataGrid>("DBGrid3");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The list has a short form of the result, while the label below it carries the full sentence.
    QCOMPARE(grid->cellText(0, 6), QStringLiteral("indeterminate; decided pass"));
    QCOMPARE(f.get<QLabel>("historyCalibration")->text(),
             QStringLiteral("Calibration %1: %2, readings at 2 points")
                 .arg(CalibrationStore::derivedCertificateNumber(history.toLongLong()), decided));
    dialog = openDialog<ReadingsDialog>(f, "historyReadingsButton");
    t = table(dialog, calibration::CalibrationObjectNames::ReadingsTable);
    // The rule's own verdict stays in its column, with the decision beside it.
    QCOMPARE(t->item(0, ReadingsDialog::FoundResult)->text(), QStringLiteral("Indeterminate"));
    // In the history the decision is plain text in a cell, not a combo box as during entry, so it
    // is read from the item.
    QCOMPARE(t->item(0, ReadingsDialog::Decision)->text(), QStringLiteral("decided pass"));
    QCOMPARE(t->item(1, ReadingsDialog::Decision)->text(), QString());
    QCOMPARE(dialog->findChild<QLabel*>(calibration::CalibrationObjectNames::Result)->text(),
             "Result: " + decided);
    dialog->reject();
}

// Supplies main with an application object for the widgets. The moc file is included after it
// because a class with Q_OBJECT defined in a source file needs its generated code compiled in the
// same unit.
QTEST_MAIN(CalibrationTest)
#include "tst_calibration.moc"
