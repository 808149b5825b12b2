// What the eight reference list forms share, form by form: the window, the controls and their
// captions, the boxes' limits, the layout, the messages on failure and the pointer afterwards.

#include <QAccessible>
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "tests/reference/ReferenceFormDriver.h"
#include "tests/support/doubles/HelpRecorder.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "widgets/bound/RecordNavigator.h"
#include "widgets/seams/Pointer.h"

using namespace ostrel;
using test::ReferenceFormDriver;
using widgets::Pointer;

// Lets the test table carry this type in a column. The macro specialises a Qt template, so it has
// to stand at global scope and ahead of the first use in table().
Q_DECLARE_METATYPE(QList<int>)

namespace {

// How a test makes the write of a record being left fail on a form: by emptying a name the file
// requires, or (where the file takes an empty name) by another program holding the file locked.
enum class Refusal { EmptyName, Locked };

}  // namespace

// Placed after the unnamed namespace is closed, because the specialisation is not allowed inside
// it. The enum itself stays local to this file.
Q_DECLARE_METATYPE(Refusal)

class TestReferenceLists : public QObject {
    Q_OBJECT

private:
    // Kept out of the slots on purpose of the test runner's rule: it runs each private slot as a
    // test, and this is only a helper for the _data slots.
    void table();

private slots:
    // Qt Test calls this before every data row. The pointer's shape is static state shared by the
    // whole program, and some rows of failuresAndPointer end with the hourglass showing, which
    // would otherwise leak into the next test.
    void init() { Pointer::set(Pointer::Shape::Default); }

    // Qt Test pairs each _data slot with the test of the same name, so each test runs once for
    // each of the eight forms and fetches just the columns it needs.
    void window_data() { table(); }
    void window();
    void controls_data() { table(); }
    void controls();
    void maximumLengths_data() { table(); }
    void maximumLengths();
    void layout_data() { table(); }
    void layout();
    void emptyTable_data() { table(); }
    void emptyTable();
    void failuresAndPointer_data() { table(); }
    void failuresAndPointer();
    void navigatorCaption_data() { table(); }
    void navigatorCaption();
    void helpAndClose_data() { table(); }
    void helpAndClose();
};

// The single table behind the tests. A row must stream its values in the order of the columns
// declared here and with their exact types, which is why the lists are spelled out as QStringList
// and QList<int>. The columns boxes, fields, labels and maxLengths run in parallel: entry i of
// each describes the same box, so they must stay equally long.
void TestReferenceLists::table() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("maxLengths");  // 0: none
    QTest::addColumn<bool>("hasFind");
    // True on statusform and periodform, the same two rows that have no Find. These forms can tell
    // a record's position, which navigatorCaption checks.
    QTest::addColumn<bool>("queryMode");
    QTest::addColumn<bool>("docked");
    QTest::addColumn<QString>("addFailure");
    // Whether a failed Add puts the pointer back to the arrow; where it is false the hourglass
    // stays. In the present rows updateResets has the same value as this column.
    QTest::addColumn<bool>("addResets");
    QTest::addColumn<QString>("deleteFailure");
    QTest::addColumn<QString>("updateFailure");
    QTest::addColumn<bool>("updateResets");
    QTest::addColumn<Refusal>("refusal");

    const QStringList one{"txtFields(0)"};
    const QStringList two{"txtFields(0)", "txtFields(1)"};
    // The message texts are compared character for character, so capitals and colons that differ
    // between rows have to match what each form really shows.
    const QString nulls = "Null Entries Not Allowed";
    QTest::newRow("groupform") << "groupform"
                               << "Group Details"
                               << "grouptable" << one << QStringList{"group"}
                               << QStringList{"Group:"} << QList<int>{15} << true << false << true
                               << "Perform ANy Updates Before Continuing" << false
                               << "No Records Found" << nulls << false << Refusal::EmptyName;
    QTest::newRow("locationform") << "locationform"
                                  << "Location Details"
                                  << "locationtable" << two << QStringList{"location", "locdesc"}
                                  << QStringList{"Site / Location:", "Site Details:"}
                                  << QList<int>{25, 255} << true << false << true
                                  << "Perform Any Updates Before Continuing" << false
                                  << "No Record Found" << nulls << false << Refusal::EmptyName;
    QTest::newRow("departmentform")
        << "departmentform"
        << "Department Details"
        << "departmenttable" << two << QStringList{"department", "depdesc"}
        << QStringList{"Department:", "Description:"} << QList<int>{25, 255} << true << false
        << true << "Perform Any Updates Before Continuing:" << true << "No Records" << nulls << true
        << Refusal::EmptyName;
    QTest::newRow("statusform") << "statusform"
                                << "Status Details"
                                << "statustable" << one << QStringList{"status"}
                                << QStringList{"Status:"} << QList<int>{25} << false << true
                                << false << "Perform Any Updates Before Continuing" << true
                                << "No Records" << nulls << true << Refusal::EmptyName;
    // The only row refused by a lock. Under it a failed Update reports the engine's text, so the
    // "No Records" of updateFailure is met only in emptyTable.
    QTest::newRow("actionform") << "actionform"
                                << "Action Details"
                                << "actiontable" << one << QStringList{"action"}
                                << QStringList{"Action:"} << QList<int>{50} << true << false << true
                                << "Perform Any Updates Before Continuing" << false
                                << "No Records Found"
                                << "No Records" << false << Refusal::Locked;
    QTest::newRow("operativeform")
        << "operativeform"
        << "Service/Operatives Details"
        << "operativetable" << two << QStringList{"operative", "details"}
        << QStringList{"Responsibility:", "Details:"} << QList<int>{30, 255} << true << false
        << true << "Perform Any Updates before Continuing" << false << "No Records" << nulls
        << false << Refusal::EmptyName;
    // The second box is called Text1 here instead of txtFields(1), and its label Label1;
    // controls() branches on that name. The 0 means that this box has no length limit.
    QTest::newRow("periodform") << "periodform"
                                << "Periods Details"
                                << "periodtable" << QStringList{"txtFields(0)", "Text1"}
                                << QStringList{"period", "days"}
                                << QStringList{"Period/Frequency:", "Days for Calculation:"}
                                << QList<int>{25, 0} << false << true << false
                                << "Perform Any Updates Before Continuing" << false << "No Records"
                                << "Error No Period Selected" << false << Refusal::EmptyName;
    QTest::newRow("methodsform") << "methodsform"
                                 << "Methods Details"
                                 << "methods" << two << QStringList{"method", "description"}
                                 << QStringList{"Method:", "Procedure:"} << QList<int>{50, 0}
                                 << true << false << false
                                 << "Duplicate Entry or Update not performed" << true
                                 << "No Records"
                                 << "Null Entries or Duplicate Entries Not Allowed" << true
                                 << Refusal::EmptyName;
}

void TestReferenceLists::window() {
    QFETCH(QString, form);
    QFETCH(QString, caption);
    test::TestFolder folder;
    ReferenceFormDriver driver(form);
    QVERIFY(driver.form);

    QCOMPARE(driver.form->objectName(), form);
    QCOMPARE(driver.form->windowTitle(), caption);
    QVERIFY(driver.form->isVisible());
    QVERIFY(!driver.form->isMaximized());
    // Opening it closed the main menu.
    QVERIFY(!widgets::FormRegistry::instance().isOpen("startup"));

    const Qt::WindowFlags flags = driver.form->windowFlags();
    // CustomizeWindowHint turns off the default title bar hints, so the buttons and the system
    // menu are there only if they are asked for one by one.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QCOMPARE(driver.form->minimumSize(), driver.form->maximumSize());  // a fixed border

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Uses the frame with its title bar, not just the client area. The manhattan length adds both
    // distances, so an offset of 2 and 2 still passes and 3 and 2 does not; the slack allows for
    // rounding and the window system's placement.
    const QPoint offset = driver.form->frameGeometry().center() - screen.center();
    QVERIFY2(offset.manhattanLength() <= 4, "the window is centred on the screen");
}

void TestReferenceLists::controls() {
    QFETCH(QString, form);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, labels);
    QFETCH(bool, hasFind);
    test::TestFolder folder;
    ReferenceFormDriver driver(form);

    // The buttons, left to right; no Find on the two forms in query mode. Changes... (the
    // record's audit trail) comes last.
    QStringList names{"cmdAdd", "cmdDelete", "cmdRefresh", "cmdUpdate", "cmdClose", "cmdChanges"};
    QStringList captions{"&Add", "&Delete", "&Find", "&Update", "&Close", "C&hanges\u2026"};
    if (!hasFind) {
        QVERIFY(!driver.child<QPushButton>("cmdRefresh"));
        // Find is entry 2 in both lists. They are cut together so that each name keeps its
        // caption.
        names.removeAt(2);
        captions.removeAt(2);
    }
    auto* picButtons = driver.child<QWidget>("picButtons");
    QVERIFY(picButtons);
    // Starts below zero so that a first button at x = 0 passes. Each further button must then
    // begin strictly to the right of the one before.
    int left = -1;
    for (int i = 0; i < names.size(); ++i) {
        auto* button = driver.child<QPushButton>(names[i]);
        QVERIFY2(button, qPrintable(names[i]));
        QCOMPARE(button->text(), captions[i]);
        QCOMPARE(button->parentWidget(), picButtons);
        QVERIFY(button->isEnabled());
        QVERIFY(button->x() > left);
        left = button->x();
    }
    // Catches a button in the panel that the list doesn't name.
    QCOMPARE(picButtons->findChildren<QPushButton*>().size(), names.size());

    // Each label beside its box: right-aligned, bold, blue, with a single-line border.
    const QStringList labelNames =
        boxes.size() == 2 && boxes[1] == "Text1"
            ? QStringList{"lblLabels(0)", "Label1"}
            : QStringList{"lblLabels(0)", "lblLabels(1)"}.mid(0, boxes.size());
    int top = -1;
    for (int i = 0; i < boxes.size(); ++i) {
        auto* label = driver.child<QLabel>(labelNames[i]);
        auto* box = driver.child<QWidget>(boxes[i]);
        QVERIFY2(label && box, qPrintable(boxes[i]));
        QCOMPARE(label->text(), labels[i]);
        QVERIFY(label->alignment() & Qt::AlignRight);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(label->frameShape(), QFrame::Box);
        QVERIFY(label->geometry().right() < box->geometry().left());
        // The label names its box to assistive technology.
        QCOMPARE(label->buddy(), box);
        // The accessible name is expected to be the label's full text, colon included, for example
        // "Group:". It depends on the buddy checked above.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        QVERIFY2(accessible, qPrintable(boxes[i]));
        QCOMPARE(accessible->text(QAccessible::Name), labels[i]);
        QVERIFY(box->y() > top);
        top = box->y();
    }
    // The two possible names of a second box exclude each other. On a form with a single box this
    // checks only that Text1 is absent.
    QVERIFY(!driver.child<QWidget>(form == "periodform" ? "txtFields(1)" : "Text1"));
    QVERIFY(driver.child<QLineEdit>("txtFields(0)"));
    if (boxes.size() == 2) {
        if (boxes[1] == "Text1") {
            QVERIFY(driver.child<QLineEdit>("Text1"));
            QVERIFY(driver.child<QWidget>("Text1")->width() * 2 <
                    driver.child<QWidget>("txtFields(0)")->width());
        } else {
            // The description box is a multi-line editor, unlike the line edit in first place, so
            // it is also expected to be more than twice as high.
            auto* memo = driver.child<QPlainTextEdit>("txtFields(1)");
            QVERIFY(memo);
            QCOMPARE(memo->verticalScrollBarPolicy(),
                     form == "methodsform" ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            QVERIFY(memo->height() > 2 * driver.child<QWidget>("txtFields(0)")->height());
        }
    }
}

void TestReferenceLists::maximumLengths() {
    QFETCH(QString, form);
    QFETCH(QStringList, boxes);
    QFETCH(QList<int>, maxLengths);
    test::TestFolder folder;
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver(form);
    // Add gives blank boxes. type() appends, so the lengths below count only what is typed here.
    driver.click("cmdAdd");
    for (int i = 0; i < boxes.size(); ++i) {
        const int limit = maxLengths[i];
        // One character more than the limit is typed: for a limit of 15, 16 are sent and 15 must
        // remain. Without a limit 300 are sent and all must remain, which is more than the largest
        // limit in the table, 255.
        const int typed = limit ? limit + 1 : 300;
        driver.type(boxes[i], QString(typed, QLatin1Char('7')));
        QCOMPARE(driver.text(boxes[i]).size(), limit ? limit : typed);
    }
    // Characters beyond the limit are dropped without a message.
    QVERIFY(dialogs.shown().empty());
}

void TestReferenceLists::layout() {
    QFETCH(QString, form);
    QFETCH(QStringList, boxes);
    QFETCH(bool, docked);
    test::TestFolder folder;
    ReferenceFormDriver driver(form);
    auto* picButtons = driver.child<QWidget>("picButtons");
    auto* navigator = driver.child<QWidget>("datPrimaryRSNavigator");
    QVERIFY(picButtons && navigator);
    const int width = driver.form->width();

    QVERIFY(picButtons->y() > driver.child<QWidget>(boxes.last())->geometry().bottom());
    QVERIFY(navigator->y() > picButtons->geometry().bottom());
    if (docked) {
        QCOMPARE(picButtons->width(), width);
        QCOMPARE(navigator->width(), width);
        // QRect::bottom() is y + height - 1, so a navigator flush with the lower edge of a form
        // 200 high ends at 199.
        QCOMPARE(navigator->geometry().bottom(), driver.form->height() - 1);
    } else {
        QVERIFY(navigator->width() < width);
        QVERIFY(picButtons->width() < width);
    }
    // The methods form is the widest and tallest of the eight (opening another closes this one).
    if (form == "methodsform") {
        // The size is copied before the loop, because the first smaller form opened closes this
        // one and driver.form must not be used after that.
        const QSize methods = driver.form->size();
        for (const auto& other : test::referenceFormNames()) {
            if (other == form) continue;
            ReferenceFormDriver smaller(other);
            QVERIFY(smaller.form->width() < methods.width());
            QVERIFY(smaller.form->height() < methods.height());
        }
    }
}

void TestReferenceLists::emptyTable() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(QString, deleteFailure);
    QFETCH(QString, updateFailure);
    QFETCH(bool, hasFind);
    test::TestFolder folder;
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver(form);
    QCOMPARE(driver.text(), QString());

    driver.click("cmdDelete");
    QCOMPARE(dialogs.messages(), QStringList{deleteFailure});
    QCOMPARE(dialogs.shown().back().title, QString("Ostrel Database"));
    QCOMPARE(dialogs.shown().back().buttons, widgets::Dialogs::Buttons::Ok);
    dialogs.clear();

    driver.click("cmdUpdate");
    QCOMPARE(dialogs.messages(), QStringList{updateFailure});
    // The refused Update must not leave an empty row behind.
    QCOMPARE(folder.count(table), 0);
    dialogs.clear();

    if (hasFind) {
        dialogs.type("anything");
        driver.click("cmdRefresh");
        QCOMPARE(dialogs.messages(), QStringList());
        // shown() counts the input box while messages() does not, so Find on an empty table asks
        // for the text and then stays silent.
        QCOMPARE(dialogs.shown().size(), size_t(1));
        dialogs.clear();
    }

    // Add works on an empty table, and Update then writes the new record.
    driver.click("cmdAdd");
    // Has to come before type(), which sets the focus itself and would hide a missing focus.
    QVERIFY(driver.child<QWidget>("txtFields(0)")->hasFocus());
    driver.type("txtFields(0)", "First");
    driver.click("cmdUpdate");
    QCOMPARE(dialogs.messages(), QStringList{"Record Updated"});
    QCOMPARE(test::storedNames(folder, table, fields[0]), QStringList{"First"});
    QCOMPARE(driver.text(), QString("First"));
}

// Makes the shown record impossible to write, then tries to leave or save it by the navigator,
// Update and Add in turn. Each attempt fails and keeps the edit pending, so one refusal serves all
// three. The pointer is checked after each step, as Validate sets the hourglass and only some
// forms put it back.
void TestReferenceLists::failuresAndPointer() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(QString, addFailure);
    QFETCH(bool, addResets);
    QFETCH(QString, updateFailure);
    QFETCH(bool, updateResets);
    QFETCH(Refusal, refusal);
    test::TestFolder folder;
    test::fillNames(folder, table, fields[0], {"Alpha", "Beta"});
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver(form);
    QCOMPARE(driver.text(), QString("Alpha"));

    if (refusal == Refusal::EmptyName) {
        driver.erase("txtFields(0)");
    } else {
        // Turns Alpha into Alphax, since a record without a change would have nothing to write.
        driver.type("txtFields(0)", "x");
        // Takes SQLite's write lock at once instead of at the first write, so the form's own write
        // is refused until the rollback below.
        folder.exec("begin immediate");
    }
    const auto hourglass = Pointer::Shape::Hourglass;
    const auto arrow = Pointer::Shape::Default;

    // Moving on with the navigator can't write the changed record: the Error event's message.
    driver.navigate("next");
    QCOMPARE(dialogs.messages().size(), 1);
    // Only the beginning is fixed, because the engine's text that follows depends on the kind of
    // refusal. The size check after it makes sure that some text does follow.
    QVERIFY2(dialogs.messages()[0].startsWith("Data error event hit err:"),
             qPrintable(dialogs.messages()[0]));
    QVERIFY(dialogs.messages()[0].size() > QString("Data error event hit err:").size());
    QCOMPARE(Pointer::shape(), hourglass);  // from Validate; no Reposition came
    dialogs.clear();

    driver.click("cmdUpdate");
    // A record another program holds locked is no fault of the input: it is told as it is.
    if (refusal == Refusal::Locked) {
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY2(dialogs.messages()[0].contains("locked"), qPrintable(dialogs.messages()[0]));
    } else {
        QCOMPARE(dialogs.messages(), QStringList{updateFailure});
    }
    // The pointer still shows the hourglass from the navigator's attempt, so the arrow here means
    // that the failed Update put it back.
    QCOMPARE(Pointer::shape(), updateResets ? arrow : hourglass);
    dialogs.clear();

    // Set by hand so that an hourglass after the next click can only come from Add itself.
    Pointer::set(arrow);
    driver.click("cmdAdd");
    // Add reports the form's own text under both refusals, unlike Update, which passes on the
    // engine's text for a lock.
    QCOMPARE(dialogs.messages(), QStringList{addFailure});
    QCOMPARE(Pointer::shape(), addResets ? arrow : hourglass);

    // Nothing was written and what was typed stays.
    if (refusal == Refusal::Locked) folder.exec("rollback");
    QCOMPARE(test::storedNames(folder, table, fields[0]), (QStringList{"Alpha", "Beta"}));
    // The box keeps the refused edit: empty after erase(), Alphax after typing.
    QCOMPARE(driver.text(), refusal == Refusal::EmptyName ? QString() : QString("Alphax"));
}

void TestReferenceLists::navigatorCaption() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(bool, queryMode);
    test::TestFolder folder;
    test::fillNames(folder, table, fields[0], {"Alpha", "Beta"});
    test::ScriptedDialogs dialogs;
    ReferenceFormDriver driver(form);
    // Looks the navigator up and reads its caption anew at each call, so the same lambda serves
    // after every move.
    auto caption = [&] {
        return driver.child<widgets::RecordNavigator>("datPrimaryRSNavigator")->captionText();
    };

    // The table-mode forms give no position and keep their blank caption.
    QCOMPARE(caption(), queryMode ? QString("Record: 1") : QString(" "));
    driver.navigate("next");
    QCOMPARE(driver.text(), QString("Beta"));
    QCOMPARE(caption(), queryMode ? QString("Record: 2") : QString(" "));
    driver.click("cmdAdd");
    // The record being added has no position yet, which query mode shows as 0.
    QCOMPARE(caption(), queryMode ? QString("Record: 0") : QString(" "));
    // Successful moves end with the arrow, in contrast to the refused ones in failuresAndPointer.
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
    QVERIFY(dialogs.shown().empty());
}

void TestReferenceLists::helpAndClose() {
    QFETCH(QString, form);
    test::TestFolder folder;
    // Created before the menu entry is triggered, so that the request for help is recorded.
    test::HelpRecorder shownHelp;
    ReferenceFormDriver driver(form);
    QVERIFY(driver.form->findChild<QObject*>("CommonDialog1"));

    // The menu bar's one entry acts at once: it has no submenu.
    QAction* help = test::soleHelpEntry(driver.form);
    QVERIFY(help);
    help->trigger();
    QCOMPARE(shownHelp.asked(), test::HelpRecorder::contents());

    // Close: the pointer back to the arrow, the main menu shown, and it closes this form.
    auto& registry = widgets::FormRegistry::instance();
    // Starting from the hourglass, the arrow found afterwards proves that closing restored it.
    Pointer::set(Pointer::Shape::Hourglass);
    driver.click("cmdClose");
    QVERIFY(registry.isOpen("startup"));
    QVERIFY(!registry.isOpen(form));
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);

    // Closing the form by other means restores the pointer too.
    ReferenceFormDriver again(form);
    Pointer::set(Pointer::Shape::Hourglass);
    // Closes through the registry without a click on cmdClose, so the pointer's reset can't depend
    // on that button alone.
    registry.close(form);
    QVERIFY(!registry.isOpen(form));
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_MAIN(TestReferenceLists)
#include "tst_referencelists.moc"
