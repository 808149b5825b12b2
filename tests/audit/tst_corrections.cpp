/*
 * Drives the correction of done actions through the action form, and checks the outcome both in
 * the messages shown and in the file by SQL. Each test stores its done actions and sets the
 * register to keep corrections before it opens the form, then works from the History grid's
 * current row. A stored correction is a further row of historytable; a row of historycorrections
 * ties the two by id, correction for the new one and supersedes for the original, and holds the
 * reason.
 */
#include <QtTest>

#include "store/audit/AuditSettings.h"
#include "store/base/ShortDate.h"
#include "tests/actions/CorrectionDriver.h"
#include "tests/actions/OstformFixture.h"
#include "tests/support/forms/GridCells.h"

using namespace ostrel;

// A register that keeps its done actions as they were done: the History grid's edit is refused
// with a message that points to Correct..., which stores a correction beside the original.
class TestCorrections : public QObject {
    Q_OBJECT

private slots:
    void doneActionsAreCorrectedBesideThemselves();
    void aCorrectionChangesTheFieldsTyped_data();
    void aCorrectionChangesTheFieldsTyped();
};

// Takes one register through three attempts in turn: an edit in place, a correction with a reason,
// and a correction without one. The row counts build on each other, so the order matters: two done
// actions at first, three after the correction, and still three after the last attempt.
void TestCorrections::doneActionsAreCorrectedBesideThemselves() {
    test::OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-02-09", "2000-03-10");
    f.addHistory("PUMP-01", "Calibrate", "2000-01-10");
    f.addHistory("PUMP-01", "Calibrate", "2000-02-09");
    store::AuditSettings::askCorrections(f.folder.db(), true);
    // The lowest id is the done action of 2000-01-10, the first one added; the checks below follow
    // it as the original.
    const qint64 first = f.folder.scalar("select min(id) from historytable").toLongLong();
    f.open();
    QVERIFY(f.showTab("History Details"));
    auto* history = f.get<widgets::DataGrid>("DBGrid3");
    QCOMPARE(history->shownRowCount(), 2);

    // An edit in place: written as the grid leaves the row, and refused.
    QVERIFY(test::typeIntoCell(history, 0, 4, "Edited in place"));
    // Moving to the second row leaves the edited one, which sets off its write. The message may
    // come only once events have run, so the next line waits for it instead of checking at once.
    history->setCurrentIndex(history->model()->index(1, 4));
    QTRY_VERIFY(!f.dialogs.messages().isEmpty());
    QVERIFY2(f.dialogs.messages().join(' ').contains("Correct..."),
             qPrintable(f.dialogs.messages().join(' ')));
    QCOMPARE(f.folder
                 .scalar("select count(*) from historytable where results = 'Edited in "
                         "place'")
                 .toInt(),
             0);

    // Correct...: the corrected results and the reason asked for, a new row beside the original.
    f.dialogs.clear();
    // The attempt above left the second row current. The correction is made to the current row, so
    // the first must be chosen again.
    history->setCurrentIndex(history->model()->index(0, 0));
    test::correct(f, {{"correctionResults", "Within tolerance"}},
                  "Results typed against the wrong gauge");
    QCOMPARE(f.dialogs.messages(),
             QStringList({"Correction stored; the original is kept beside it."}));
    QCOMPARE(f.folder.count("historytable"), 3);
    // The original's results were empty when it was added and must stay so: the corrected text
    // belongs to the new row alone.
    QCOMPARE(f.folder.scalar("select results from historytable where id = ?", {first}).toString(),
             QString());
    // Starts from the original's id and follows the link to the correction. Only the results were
    // typed, so the date read there is still the original's, 2000-01-10.
    QCOMPARE(f.folder
                 .scalar("select h.results || ' / ' || h.\"date\" || ' / ' || c.reason from "
                         "historycorrections c join historytable h on h.id = c.correction "
                         "where c.supersedes = ?",
                         {first})
                 .toString(),
             QString("Within tolerance / 2000-01-10 / Results typed against the wrong gauge"));
    // The open grid takes in the new row without the form being opened again.
    QCOMPARE(history->shownRowCount(), 3);

    // Without a reason nothing is stored.
    f.dialogs.clear();
    history->setCurrentIndex(history->model()->index(1, 0));
    test::correct(f, {{"correctionResults", "Out of tolerance"}}, "");
    QCOMPARE(f.dialogs.messages(),
             QStringList({"A correction needs its reason: nothing was stored."}));
    QCOMPARE(f.folder.count("historytable"), 3);
}

// Each row types into one control of the correction window. An empty message means the correction
// is stored, and field and stored then name the one column that differs. The last two rows expect
// a refusal, so they leave those two empty.
void TestCorrections::aCorrectionChangesTheFieldsTyped_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");    // of the correction, in the file
    QTest::addColumn<QString>("stored");   // there; the original's fields are all kept
    QTest::addColumn<QString>("message");  // the one message; empty when stored
    // The date is typed in the form the user sees, while the file holds it as 2000-01-12.
    const QString shown = test::OstformFixture::shown(QDate(2000, 1, 12));
    QTest::newRow("date") << "correctionDate" << shown << "date"
                          << "2000-01-12"
                          << "";
    QTest::newRow("who") << "correctionOperative"
                         << "Patel"
                         << "operative"
                         << "Patel"
                         << "";
    QTest::newRow("results") << "correctionResults"
                             << "Within tolerance"
                             << "results"
                             << "Within tolerance"
                             << "";
    QTest::newRow("notes") << "correctionNotes"
                           << "Gauge 2 used"
                           << "notes"
                           << "Gauge 2 used"
                           << "";
    QTest::newRow("an unreadable date")
        << "correctionDate"
        << "31/31/2000"
        << ""
        << ""
        << QString("The corrected date can't be read: type it as %1.")
               .arg(store::ShortDate::pattern());
    // Jones is already the operative of the done action, so typing it again leaves nothing
    // different, and the reason given along with it isn't enough to store a correction.
    QTest::newRow("nothing changed") << "correctionOperative"
                                     << "Jones"
                                     << ""
                                     << ""
                                     << "Nothing was corrected: change a field, or Cancel.";
}

// Correct... offers the done action's date, who did it, results and notes as stored; the
// correction holds what was typed over them and the rest as it was, and a refusal is told once
// and stores nothing.
void TestCorrections::aCorrectionChangesTheFieldsTyped() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    test::OstformFixture f;
    f.addReferenceLists();
    f.addItem("PUMP-01");
    f.addAction("PUMP-01", "Calibrate", "Monthly", "Smith", "2000-02-09", "2000-03-10");
    f.addHistory("PUMP-01", "Calibrate", "2000-01-10");
    // The table holds a single row here, so the update needs no condition. It gives results and
    // notes known values, so that a field lost in the correction would show.
    f.folder.exec("update historytable set results = 'Passed', notes = 'Gauge 1'");
    store::AuditSettings::askCorrections(f.folder.db(), true);
    const qint64 original = f.folder.scalar("select id from historytable").toLongLong();
    f.open();
    QVERIFY(f.showTab("History Details"));
    auto* history = f.get<widgets::DataGrid>("DBGrid3");
    history->setCurrentIndex(history->model()->index(0, 0));

    auto* dialog = test::openCorrection(f);
    QVERIFY(dialog);
    // The date control is made of several widgets; its text is read from the line edit inside it.
    QCOMPARE(dialog->findChild<QWidget*>("correctionDate")->findChild<QLineEdit*>()->text(),
             test::OstformFixture::shown(QDate(2000, 1, 10)));
    QCOMPARE(dialog->findChild<QLineEdit*>("correctionOperative")->text(), QString("Jones"));
    QCOMPARE(dialog->findChild<QLineEdit*>("correctionResults")->text(), QString("Passed"));
    QCOMPARE(dialog->findChild<QLineEdit*>("correctionNotes")->text(), QString("Gauge 1"));
    dialog->reject();
    // Runs the deletions still waiting, so that a closed window due for deletion is gone before
    // the next one is opened. The dialog pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    test::correct(f, {{control, typed}}, "Copied from the wrong sheet");
    const QStringList fields{"item", "actionreqd", "date", "operative", "results", "notes"};
    // Reads the named columns of one done action in the order of the list, so that original and
    // correction can be compared whole.
    const auto row = [&](qint64 id) {
        QStringList values;
        for (const QString& name : fields)
            values << f.folder
                          .scalar(QString("select \"%1\" from historytable where id = ?").arg(name),
                                  {id})
                          .toString();
        return values;
    };
    const QStringList before{"PUMP-01", "Calibrate", "2000-01-10", "Jones", "Passed", "Gauge 1"};
    // Stands before the branch because the original must be unchanged whether the correction is
    // stored or refused.
    QCOMPARE(row(original), before);
    if (!message.isEmpty()) {
        QCOMPARE(f.dialogs.messages(), QStringList{message});
        QCOMPARE(f.folder.count("historytable"), 1);
        QCOMPARE(f.folder.count("historycorrections"), 0);
        return;
    }
    QCOMPARE(f.dialogs.messages(),
             QStringList({"Correction stored; the original is kept beside it."}));
    const qint64 correction =
        f.folder
            .scalar("select correction from historycorrections where supersedes = ?", {original})
            .toLongLong();
    QStringList after = before;
    // Builds the expected row from the original with one value replaced: for results, index 4 goes
    // from Passed to Within tolerance. A refused row has no field, for which indexOf would give
    // -1, so those rows must have returned above.
    after[fields.indexOf(field)] = stored;
    QCOMPARE(row(correction), after);
    QCOMPARE(f.folder.scalar("select reason from historycorrections").toString(),
             QString("Copied from the wrong sheet"));
}

QTEST_MAIN(TestCorrections)
#include "tst_corrections.moc"
