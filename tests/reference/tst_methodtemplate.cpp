// The methods form's template of test points and decision rule: edited for the method shown,
// stored in the register, and read back when the form shows the method again.

#include <QComboBox>
#include <QTableWidget>
#include <QtTest>

#include "calibration/CalibrationObjectNames.h"
#include "calibration/TestPointsDialog.h"
#include "store/calibration/CalibrationStore.h"
#include "tests/reference/ReferenceFormDriver.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "widgets/bound/RecordNavigator.h"

using namespace ostrel;
using calibration::TestPointsDialog;
using N = calibration::CalibrationObjectNames;
using store::CalibrationStore;
using store::DecisionRule;

namespace {

// Opens the test points dialog for the method now shown and returns it. The click has to return
// while the dialog is still open, because the search runs after it. A closed dialog can stay a
// child of the form until its deferred deletion, so only a visible one counts. With none found
// qFatal ends the program, which is why callers use the result without a null check.
TestPointsDialog* openPoints(test::ReferenceFormDriver& driver) {
    driver.click("methodTestPointsButton");
    for (auto* dialog : driver.form->findChildren<TestPointsDialog*>())
        if (dialog->isVisible()) return dialog;
    qFatal("no test points dialog");
}

}  // namespace

class MethodTemplateTest : public QObject {
    Q_OBJECT

private slots:
    void editsTheShownMethodsTemplate();
};

void MethodTemplateTest::editsTheShownMethodsTemplate() {
    test::TestFolder folder;
    // The stored order matters: moveLast below reaches DC Volts and moveFirst reaches Bench test.
    test::fillNames(folder, "methods", "method", {"Bench test", "DC Volts"});
    test::ScriptedDialogs dialogs;
    test::ReferenceFormDriver driver("methodsform");
    auto* button = driver.child<QPushButton>("methodTestPointsButton");
    QVERIFY(button->isVisible());
    auto* navigator = driver.form->findChild<widgets::RecordNavigator*>();
    QVERIFY(navigator);
    QCOMPARE(button->y(), navigator->y());  // beside the navigator, clear of it
    QVERIFY(button->x() > navigator->geometry().right());
    QVERIFY(button->geometry().right() < driver.form->width());
    driver.data()->moveLast();  // DC Volts

    TestPointsDialog* dialog = openPoints(driver);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Test Points: DC Volts"));
    auto* rule = dialog->findChild<QComboBox*>(N::Rule);
    QCOMPARE(rule->currentText(), QStringLiteral("Simple acceptance"));
    rule->setCurrentIndex(rule->findText("Guard band w = U"));
    driver.click(N::AddPointButton);
    QTableWidget* t = dialog->findChild<QTableWidget*>(N::PointsTable);
    // item() returns null for a cell without an item, so these edits rely on the add button having
    // made row 0 with its items.
    t->item(0, TestPointsDialog::Name)->setText("10 V DC");
    t->item(0, TestPointsDialog::Nominal)->setText("10");
    t->item(0, TestPointsDialog::Amount)->setText("0.05");
    t->item(0, TestPointsDialog::U)->setText("0.01");
    dialog->accept();
    // Runs pending deferred deletions now, since control does not return to an event loop between
    // these steps. The pointer may dangle from here on and is assigned again before its next use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialogs.messages().isEmpty());

    const qint64 dc = *CalibrationStore::methodId(folder.db(), "DC Volts");
    QCOMPARE(CalibrationStore::methodRule(folder.db(), dc), DecisionRule::Kind::GuardBand);
    QCOMPARE(CalibrationStore::methodPoints(folder.db(), dc).size(), size_t(1));
    // Counts the whole table, so a point stored for Bench test as well would make this 2.
    QCOMPARE(folder.count("methodpoints"), 1);

    // Shown again: the stored template; the other method has none.
    dialog = openPoints(driver);
    QCOMPARE(dialog->findChild<QTableWidget*>(N::PointsTable)->rowCount(), 1);
    QCOMPARE(dialog->findChild<QComboBox*>(N::Rule)->currentText(),
             QStringLiteral("Guard band w = U"));
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Back to Bench test, whose empty table shows that the template belongs to one method and not
    // to the form.
    driver.data()->moveFirst();
    dialog = openPoints(driver);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Test Points: Bench test"));
    QCOMPARE(dialog->findChild<QTableWidget*>(N::PointsTable)->rowCount(), 0);
    dialog->reject();
}

QTEST_MAIN(MethodTemplateTest)
#include "tst_methodtemplate.moc"
