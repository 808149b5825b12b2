// The reports form as the user meets it: the window and its buttons, opening from the main menu,
// each button running its own report file, the engine's text on a failure, the first report's
// silence, Quit and Help.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "reports/RegisterReportForms.h"
#include "store/files/ProgramFolder.h"
#include "store/records/DataControl.h"
#include "tests/reports/RecordingViewer.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/doubles/FakeMainMenu.h"
#include "tests/support/doubles/HelpRecorder.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/forms/Assistive.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/seams/Pointer.h"

using namespace ostrel;
using test::ReportFixture;
using widgets::FormRegistry;

namespace {

const QString FormName = QStringLiteral("reportsform");

// Opens the reports form from the (stand-in) main menu, as the user does.
widgets::Form* openForm() {
    auto& registry = FormRegistry::instance();
    // Forms and factories left by an earlier test go first, so the form under test is built anew
    // from the factories registered here.
    registry.closeAll();
    registry.clearFactories();
    test::registerFakeMainMenu(registry, {FormName});
    reports::registerReportForms(registry);
    // The menu is really open before the form is, which lets loadClosesTheMainMenu() prove that
    // opening the form closes it.
    registry.show(FormRegistry::mainMenuName());
    return registry.show(FormName);
}

// Gives null when no push button has that name; the test of refused presses relies on this to tell
// the Help action from the buttons.
QPushButton* button(QWidget* form, const QString& name) {
    return form->findChild<QPushButton*>(name);
}

}  // namespace

class TestReportsForm : public QObject {
    Q_OBJECT

private slots:
    // Runs after a failed check as well, so a form left open by a test that returned early doesn't
    // reach the next one.
    void cleanup() { FormRegistry::instance().closeAll(); }

    void window();
    void buttonPlaces();
    void loadClosesTheMainMenu();
    void eachButtonRunsItsFile_data();
    void eachButtonRunsItsFile();
    void failureShowsTheEngineText_data();
    void failureShowsTheEngineText();
    void sameButtonTwiceRunsTwice();
    void quitShowsTheMainMenu();
    void help();
    void pressesWhileAFailureIsShownAreRefused_data();
    void pressesWhileAFailureIsShownAreRefused();
};

void TestReportsForm::window() {
    ReportFixture fixture;
    widgets::Form* form = openForm();
    QVERIFY(form);
    QCOMPARE(form->objectName(), FormName);
    QCOMPARE(form->windowTitle(), QStringLiteral("Reports Main Screen"));
    QCOMPARE(form->placement(), widgets::Form::Placement::Centred);
    // The window has no close button of its own.
    QVERIFY(!(form->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(form->minimumSize() == form->maximumSize());  // its designed size

    auto* banner = form->findChild<QLabel*>("Label1");
    QVERIFY(banner);
    QCOMPARE(banner->text(), QStringLiteral("Ostrel Reports"));
    QCOMPARE(banner->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    QCOMPARE(banner->palette().color(QPalette::Window), QColor(0, 0, 128));
    QVERIFY(banner->font().bold() && banner->font().italic());
    // A font sized in pixels reports a point size of -1, so this also requires a size set in
    // points.
    QVERIFY(banner->font().pointSize() >= 20);
    QVERIFY(banner->geometry().top() < button(form, "report1")->geometry().top());

    auto* data1 = form->findChild<store::DataControl*>("Data1");
    QVERIFY(data1);
    QCOMPARE(data1->mode(), store::DataControl::Mode::Table);
    QCOMPARE(data1->recordSource(), QStringLiteral("itemtable"));
    QVERIFY(form->findChild<QObject*>("CrystalReport1"));

    auto* help = form->findChild<QAction*>("helpc");
    QVERIFY(help);
    QCOMPARE(help->text(), QStringLiteral("&Help"));
    // Help sits directly on the menu bar, not inside a menu that drops down from it.
    QVERIFY(form->findChild<QMenuBar*>()->actions().contains(help));

    // Set OSTREL_SCREENSHOT_DIR to keep a picture of the window.
    const QByteArray keep = qgetenv("OSTREL_SCREENSHOT_DIR");
    // An unset variable reads as empty, so an ordinary run skips the picture. The window must be
    // on the screen before it is grabbed.
    if (!keep.isEmpty()) {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(form->grab().save(QString::fromLocal8Bit(keep) + "/reportsform.png"));
    }
}

// Checks the layout by comparing positions between buttons rather than against fixed coordinates,
// so a change of font or spacing passes as long as rows and columns hold. The total of 23 is 18
// buttons in the two columns, 2 for labels and 3 below them.
void TestReportsForm::buttonPlaces() {
    ReportFixture fixture;
    widgets::Form* form = openForm();
    // The three lists go together by position: left[row] has captions[row] and right[row] has
    // captions[9 + row]. Row 2, for example, pairs report8, "Item Listing by Group", with report4,
    // whose caption is number 11, "All Actions Overdue Within 1 Week". A button moved in one list
    // must have its caption moved too.
    const QStringList left = {"report1",  "report6",  "report8",  "report7", "report16",
                              "report17", "report12", "report13", "report14"};
    const QStringList right = {"report15", "report2",  "report4",  "report3", "report5",
                               "report9",  "report10", "report11", "Command4"};
    const QStringList captions = {"Items Listing",
                                  "Item Listing by Location",
                                  "Item Listing by Group",
                                  "Item Listing by Department",
                                  "Item Listing by Status",
                                  "Item Listing by Serial No.",
                                  "All Actions by Item",
                                  "All Actions by Location",
                                  "All Actions by Department",
                                  "All Actions by Action Req'd",
                                  "Actions Overdue",
                                  "All Actions Overdue Within 1 Week",
                                  "All Actions Overdue Within 1 Month",
                                  "History Report In Item Order",
                                  "Field Input Sheet Overdue",
                                  "Field Input Sheet Overdue in 1 Week",
                                  "Field Input Sheet Overdue in 1 Month",
                                  "&Quit"};
    // The seventeen reports and Quit, then the two runs of labels in a row of their own, then
    // the two calibration reports in another, and the Audit Trail under them.
    QCOMPARE(form->findChildren<QPushButton*>().size(), 23);
    QCOMPARE(button(form, "itemlabels")->text(), QStringLiteral("Item Labels"));
    QCOMPARE(button(form, "calibrationlabels")->text(), QStringLiteral("Calibration Due"));
    // Command4 ends the right column, so lying below it means lying below all nine rows.
    QVERIFY(button(form, "itemlabels")->y() > button(form, "Command4")->y());
    QCOMPARE(button(form, "itemlabels")->y(), button(form, "calibrationlabels")->y());
    for (int row = 0; row < 9; ++row) {
        QPushButton* l = button(form, left[row]);
        QPushButton* r = button(form, right[row]);
        // Stops at a missing button before it is used, and names the pair that was looked for.
        QVERIFY2(l && r, qPrintable(left[row] + " " + right[row]));
        QCOMPARE(l->text(), captions[row]);
        QCOMPARE(r->text(), captions[9 + row]);
        QCOMPARE(l->y(), r->y());  // side by side
        // QRect::right() is the last pixel inside the button, so buttons that just touch pass and
        // overlapping ones fail.
        QVERIFY(l->geometry().right() < r->x());
        // The first row has none above it; each later row must lie lower than the one before and
        // start at the same x in both columns.
        if (row > 0) {
            QVERIFY(l->y() > button(form, left[row - 1])->y());
            QCOMPARE(l->x(), button(form, left[row - 1])->x());
            QCOMPARE(r->x(), button(form, right[row - 1])->x());
        }
    }
    QPushButton* certificate = button(form, "report18");
    QPushButton* failed = button(form, "report19");
    QVERIFY(certificate && failed);
    QCOMPARE(certificate->text(), QStringLiteral("Calibration Certificate"));
    QCOMPARE(failed->text(), QStringLiteral("Failed Calibrations"));
    QPushButton* trail = button(form, "report20");
    QVERIFY(trail);
    QCOMPARE(trail->text(), QStringLiteral("Audit Trail"));
    QCOMPARE(trail->x(), certificate->x());
    QVERIFY(trail->y() > certificate->geometry().bottom());
    QCOMPARE(certificate->y(), failed->y());
    QVERIFY(certificate->y() > button(form, "itemlabels")->y());
    // report14 and Command4 are the last buttons of the two columns, so the calibration reports
    // must line up with those columns.
    QCOMPARE(certificate->x(), button(form, "report14")->x());
    QCOMPARE(failed->x(), button(form, "Command4")->x());
}

void TestReportsForm::loadClosesTheMainMenu() {
    ReportFixture fixture;
    auto& registry = FormRegistry::instance();
    widgets::Form* form = openForm();
    QVERIFY(form);
    // openForm() had shown the menu just before, so it is the opening of the form that closed it.
    QVERIFY(!registry.isOpen(FormRegistry::mainMenuName()));
    QVERIFY(registry.isOpen(FormName));
    QCOMPARE(form->findChild<store::DataControl*>("Data1")->databaseName(),
             store::ProgramFolder::databasePath());
}

void TestReportsForm::eachButtonRunsItsFile_data() {
    QTest::addColumn<int>("number");
    // One row for each of the report files 1 to 17; the number gives both the button's name and
    // the file's name.
    for (int n = 1; n <= 17; ++n) QTest::addRow("report%d", n) << n;
}

void TestReportsForm::eachButtonRunsItsFile() {
    QFETCH(int, number);
    ReportFixture fixture;
    fixture.fillRegister();
    test::ScriptedDialogs dialogs;
    test::RecordingViewer viewer;
    widgets::Form* form = openForm();
    QTest::mouseClick(button(form, QStringLiteral("report%1").arg(number)), Qt::LeftButton);
    // Exactly one report reaches the viewer for one click, so a button wired twice would fail
    // here.
    QCOMPARE(viewer.shown.size(), size_t(1));
    // For number 4 this expects report4.rpt in the program folder, which ties the button to its
    // own file and not just to some report.
    QCOMPARE(viewer.shown[0]->definition().path,
             store::ProgramFolder::file(QStringLiteral("report%1.rpt").arg(number)));
    // The report's title is the caption of its button.
    QCOMPARE(viewer.shown[0]->definition().title,
             button(form, QStringLiteral("report%1").arg(number))->text());
    QVERIFY(dialogs.shown().empty());
    QVERIFY(FormRegistry::instance().isOpen(FormName));
}

// The problem column says how to break the run: "delete" removes the report file, "nodatabase"
// removes the register, and any other text is written as the report file's new content. The %1 in
// the expected text is filled in by the test, since the folder differs from run to run.
void TestReportsForm::failureShowsTheEngineText_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("text");
    const QString folder = QStringLiteral("%1");
    QTest::newRow("report1 missing file") << 1 << "delete"
                                          << "The report file \"%1/report1.rpt\" does not exist.";
    QTest::newRow("report2 missing file") << 2 << "delete"
                                          << "The report file \"%1/report2.rpt\" does not exist.";
    QTest::newRow("report17 malformed")
        << 17 << "title: X\nfrom: itemtable\ncolumn: item | Item | 0\n"
        << "Error in report file \"%1/report17.rpt\" at line 3: the width must be a whole number "
           "from 1 to 100, not \"0\".";
    // This file is well formed, but its fourth line asks for a field the table doesn't have, so
    // the fault shows only against the database.
    QTest::newRow("report9 refused")
        << 9 << "title: X\nkind: input-sheet\nfrom: ostreltable\nfield: colour | Colour\n"
        << "Error in report file \"%1/report9.rpt\" at line 4: the database has no field "
           "\"colour\" in the table ostreltable.";
    QTest::newRow("report1 no database")
        << 1 << "nodatabase"
        << "The database file \"%1\" was not found, so the report can't be produced.";
    QTest::newRow("report13 no database")
        << 13 << "nodatabase"
        << "The database file \"%1\" was not found, so the report can't be produced.";
}

void TestReportsForm::failureShowsTheEngineText() {
    QFETCH(int, number);
    QFETCH(QString, problem);
    QFETCH(QString, text);
    ReportFixture fixture;
    const QString file = QStringLiteral("report%1.rpt").arg(number);
    test::ScriptedDialogs dialogs;
    test::RecordingViewer viewer;
    widgets::Form* form = openForm();
    // The damage is done after the form has opened, so the failure can come only from the press of
    // the button.
    if (problem == "delete")
        QVERIFY(QFile::remove(fixture.file(file)));
    else if (problem == "nodatabase")
        QVERIFY(fixture.folder.removeRegister());
    else
        fixture.writeFile(file, problem.toUtf8());
    QTest::mouseClick(button(form, QStringLiteral("report%1").arg(number)), Qt::LeftButton);
    // One failure gives one box, not one from the engine and another from the form.
    QCOMPARE(dialogs.shown().size(), size_t(1));
    // The missing register is named as the program knows it, the report file by its folder.
    QCOMPARE(
        dialogs.shown()[0].text,
        text.arg(problem == "nodatabase" ? fixture.folder.databasePath() : fixture.folder.path()));
    QCOMPARE(dialogs.shown()[0].title, QStringLiteral("Ostrel Database"));
    QCOMPARE(dialogs.shown()[0].buttons, widgets::Dialogs::Buttons::Ok);
    QVERIFY(viewer.shown.empty());
    // A failed report leaves the form open for another try.
    QVERIFY(FormRegistry::instance().isOpen(FormName));
}

void TestReportsForm::sameButtonTwiceRunsTwice() {
    ReportFixture fixture;
    fixture.fillRegister();
    test::ScriptedDialogs dialogs;
    test::RecordingViewer viewer;
    widgets::Form* form = openForm();
    QTest::mouseClick(button(form, "report2"), Qt::LeftButton);
    QCOMPARE(viewer.shown.size(), size_t(1));
    // Keeps the text of the first run, to show below that the later action wasn't in it.
    const QString first = viewer.shown[0]->text();
    // What changed in between shows in the second run: the second report reads the file anew.
    fixture.action("NEW-1", "Inspect", -1);
    QTest::mouseClick(button(form, "report2"), Qt::LeftButton);
    QCOMPARE(viewer.shown.size(), size_t(2));
    QVERIFY(first.contains("PUMP-01 | Inspect seals"));
    QVERIFY(!first.contains("NEW-1"));
    QVERIFY(viewer.shown[1]->text().contains("NEW-1 | Inspect"));

    // A failing report fails both times, with its message each time.
    QVERIFY(QFile::remove(fixture.file("report5.rpt")));
    QTest::mouseClick(button(form, "report5"), Qt::LeftButton);
    QTest::mouseClick(button(form, "report5"), Qt::LeftButton);
    // Two equal messages show that a failure isn't remembered and passed over in silence on the
    // second press.
    QCOMPARE(dialogs.messages().size(), 2);
    QCOMPARE(dialogs.messages()[0], dialogs.messages()[1]);
}

void TestReportsForm::quitShowsTheMainMenu() {
    ReportFixture fixture;
    widgets::Form* form = openForm();
    QPointer<widgets::Form> guard(form);
    // A shape other than the default is set on purpose: if Quit reset the pointer, the check below
    // would see it.
    widgets::Pointer::set(widgets::Pointer::Shape::Hourglass);
    QTest::mouseClick(button(form, "Command4"), Qt::LeftButton);
    auto& registry = FormRegistry::instance();
    QVERIFY(registry.isOpen(FormRegistry::mainMenuName()));
    // The registry drops the form at once, while the object itself may live until the event loop
    // runs; that is why its end is awaited separately below.
    QVERIFY(!registry.isOpen(FormName));
    // Quit leaves the pointer as it was.
    QCOMPARE(widgets::Pointer::shape(), widgets::Pointer::Shape::Hourglass);
    // The pointer's shape is shared by the whole program, so it is put back for the tests that
    // follow.
    widgets::Pointer::set(widgets::Pointer::Shape::Default);
    QTRY_VERIFY(guard.isNull());
}

void TestReportsForm::help() {
    ReportFixture fixture;
    test::HelpRecorder shownHelp;
    widgets::Form* form = openForm();
    QVERIFY(form->findChild<widgets::HelpInvoker*>("CommonDialog1"));
    form->findChild<QAction*>("helpc")->trigger();
    // The menu entry asks for the contents page, and asks for it once.
    QCOMPARE(shownHelp.asked(), test::HelpRecorder::contents());
}

// Each row holds an object name. Four belong to push buttons and "helpc" to an action, so the test
// looks for both kinds.
void TestReportsForm::pressesWhileAFailureIsShownAreRefused_data() {
    QTest::addColumn<QString>("pressed");  // while the failure of report 2 is shown
    QTest::newRow("another report") << "report5";
    QTest::newRow("the first report") << "report1";
    QTest::newRow("the same report") << "report2";
    QTest::newRow("Quit") << "Command4";
    QTest::newRow("Help") << "helpc";
}

void TestReportsForm::pressesWhileAFailureIsShownAreRefused() {
    QFETCH(QString, pressed);
    ReportFixture fixture;
    fixture.fillRegister();
    // Only report 2 is broken. Reports 1 and 5 could still run, so a press that got through would
    // show up in the viewer.
    QVERIFY(QFile::remove(fixture.file("report2.rpt")));
    test::ScriptedDialogs dialogs;
    test::RecordingViewer viewer;
    test::HelpRecorder shownHelp;
    // A guarded pointer, because a Quit that got through would destroy the form, and the checks
    // after the box must notice that instead of using a dead object.
    QPointer<widgets::Form> form = openForm();
    QVERIFY(form);
    QObject* target = button(form, pressed);
    if (!target) target = form->findChild<QAction*>(pressed);
    // Arranged before the click, since the second press has to happen inside it, while the failure
    // box is up.
    test::Assistive::pressDuringFirstBox(dialogs, target);
    QTest::mouseClick(button(form, "report2"), Qt::LeftButton);
    // Removes the hook, so that boxes shown from here on press nothing.
    dialogs.whileShown = nullptr;
    // Runs the event loop for a while, so that a press put off rather than refused would take
    // effect before the checks.
    QTest::qWait(200);

    // Refused as a click on the window behind a box is: nothing ran, nothing runs later.
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(viewer.shown.empty());
    QVERIFY(shownHelp.asked().isEmpty());
    auto& registry = FormRegistry::instance();
    QVERIFY(form);
    QVERIFY(registry.isOpen(FormName));
    QVERIFY(!registry.isOpen(FormRegistry::mainMenuName()));
    // The form is whole: its reports run and Quit goes back to the main menu.
    QTest::mouseClick(button(form, "report5"), Qt::LeftButton);
    QCOMPARE(viewer.shown.size(), size_t(1));
    QTest::mouseClick(button(form, "Command4"), Qt::LeftButton);
    QVERIFY(registry.isOpen(FormRegistry::mainMenuName()));
    // This time Quit is accepted, and the form is destroyed once the event loop gets to it.
    QTRY_VERIFY(form.isNull());
}

QTEST_MAIN(TestReportsForm)
#include "tst_reportsform.moc"
