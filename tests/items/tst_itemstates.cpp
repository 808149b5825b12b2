/*
 * Opens the item form on a test folder and checks its layout, the controls it enables while a
 * record is added, edited, saved or refused, and what happens on closing, on Help and on a failed
 * write. states_data() lists button presses and typed entries as steps; states() plays them and
 * compares the line built by state() with the expected strings. Each test makes its own folder and
 * driver, and any items are stored before the driver is made, so the form opens on them.
 */
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

#include "tests/items/ItemFormDriver.h"
#include "tests/support/doubles/HelpRecorder.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "widgets/bound/BoundMemo.h"
#include "widgets/bound/BoundTextBox.h"
#include "widgets/bound/RecordNavigator.h"
#include "widgets/seams/Pointer.h"

using namespace ostrel;
using test::ItemFormDriver;
using widgets::Pointer;

// The item window as it opens, its three states and the moves between them, and the ways out.
class TestItemStates : public QObject {
    Q_OBJECT

private slots:
    void window();
    void states_data();
    void states();
    void focusOnEntering();
    void loadClosesTheMainMenuAndCloseReturns();
    void help();
    void dataErrorEvent();
};

namespace {

// The eleven fields besides txtFields(0), which state() reports on its own because adding opens it
// and editing does not. A field missing from this list would go unchecked by state().
const QStringList openFieldNames{"txtFields(1)", "DBCombo1",      "DBCombo2",     "DBCombo3",
                                 "SSDate",       "txtFields(5)",  "DBCombo4",     "txtFields(8)",
                                 "txtFields(9)", "txtFields(10)", "txtFields(11)"};

QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Which controls are enabled, in one line: item reference, the other fields, the six options,
// the navigator, the buttons and Help.
QString state(const ItemFormDriver& d) {
    // Counting shows up fields that disagree: 0 of 11 gives "0", 11 gives "1", and 10 gives
    // "mixed", which is in none of the expected strings and so fails the row.
    int open = 0;
    for (const auto& name : openFieldNames) open += d.child(name)->isEnabled() ? 1 : 0;
    const QString fields = open == 0                       ? QStringLiteral("0")
                           : open == openFieldNames.size() ? QStringLiteral("1")
                                                           : QStringLiteral("mixed");
    // The same count for the options. A widget also reads as disabled when its parent is, so it
    // makes no difference whether the form closes the frame or the single buttons.
    int options = 0;
    for (int i = 1; i <= 6; ++i) options += d.child(QStringLiteral("Option%1").arg(i))->isEnabled();
    const QString optionsFlag = options == 0   ? QStringLiteral("0")
                                : options == 6 ? QStringLiteral("1")
                                               : QStringLiteral("mixed");
    const bool navigator = d.child(QStringLiteral("datPrimaryRSNavigator"))->isEnabled();
    auto on = [&](const char* name) {
        return flag(d.child(QString::fromLatin1(name))->isEnabled());
    };
    // Help is an action and not a widget, so it is looked up on the form itself. If it is missing,
    // the line says help=0.
    auto* help = d.form->findChild<QAction*>(QStringLiteral("helpc"));
    // The eleven values go in by position, so their order must follow the place numbers. The
    // result is compared as plain text: a change of wording or spacing here has to be made in the
    // constants below and in the literal in states_data() as well.
    return QStringLiteral(
               "item=%1 fields=%2 options=%3 navigator=%4 add=%5 edit=%6 delete=%7 "
               "find=%8 update=%9 close=%10 help=%11")
        .arg(on("txtFields(0)"), fields, optionsFlag, flag(navigator), on("cmdAdd"), on("editc"),
             on("cmdDelete"), on("findc"), on("cmdUpdate"), on("cmdClose"),
             flag(help && help->isEnabled()));
}

// The state after loading and after a successful save, with or without items in the table. Update
// is off because no field is open.
const QString browsing = QStringLiteral(
    "item=0 fields=0 options=1 navigator=1 add=1 edit=1 delete=1 find=1 update=0 close=1 help=1");
// Differs from editing only in item=1: the reference can be entered for a new item but not changed
// for a saved one.
const QString adding = QStringLiteral(
    "item=1 fields=1 options=0 navigator=0 add=0 edit=0 delete=0 find=0 update=1 close=1 help=1");
const QString editing = QStringLiteral(
    "item=0 fields=1 options=0 navigator=0 add=0 edit=0 delete=0 find=0 update=1 close=1 help=1");
// After a refused save the fields stay open for correction and Update stays on. The options and
// the navigator are on again, unlike in the adding state, while Add, Edit, Delete and Find remain
// off. dataErrorEvent() depends on the navigator being usable here.
const QString refusedAdding = QStringLiteral(
    "item=1 fields=1 options=1 navigator=1 add=0 edit=0 delete=0 find=0 update=1 close=1 help=1");
const QString refusedEditing = QStringLiteral(
    "item=0 fields=1 options=1 navigator=1 add=0 edit=0 delete=0 find=0 update=1 close=1 help=1");

const QString updated = QStringLiteral("Record Updated");
// One text serves several causes. The tests provoke it with a blank reference, with a date that
// can't be read and with a reference that is already taken.
const QString inputError =
    QStringLiteral("Error in Input - No Item defined, duplicate value or error in dates, Retry!");

}  // namespace

// Positions are compared with one another and not with fixed pixels, so fonts and screen size may
// shift the controls as long as their order holds.
void TestItemStates::window() {
    test::TestFolder folder;
    test::fillItems(folder, test::fourItems());
    test::ScriptedDialogs dialogs;
    ItemFormDriver d;
    QVERIFY(d.form);
    QCOMPARE(d.form->objectName(), QStringLiteral("itemform"));
    QCOMPARE(d.form->windowTitle(), QStringLiteral("Item Details"));
    QVERIFY(d.form->isMaximized());
    const auto flags = d.form->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    auto* banner = d.child<QLabel>("Label1");
    QVERIFY(banner);
    QCOMPARE(banner->text(), QStringLiteral("Item Maintenance"));
    QCOMPARE(banner->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    QCOMPARE(banner->palette().color(QPalette::Window), QColor(0, 0, 128));

    // The twelve labels top to bottom, each beside its field, with the fields' longest entries.
    struct Field {
        const char* label;
        const char* caption;
        const char* control;
        int maxLength;  // -1: not a one-line text box
    };
    // The rows follow the screen and not the numbers in the names: lblLabels(6) stands between 3
    // and 4. The loop below needs this order, because it expects each label to lie lower than the
    // one before.
    const Field fields[] = {
        {"lblLabels(0)", "Item:", "txtFields(0)", 30},
        {"lblLabels(1)", "Description:", "txtFields(1)", 50},
        {"lblLabels(2)", "Group:", "DBCombo1", -1},
        {"lblLabels(3)", "Site /Location:", "DBCombo2", -1},
        {"lblLabels(6)", "Department:", "DBCombo3", -1},
        {"lblLabels(4)", "Date Purchased:", "SSDate", -1},
        {"lblLabels(5)", "Serial No:", "txtFields(5)", 30},
        {"lblLabels(7)", "Status:", "DBCombo4", -1},
        {"lblLabels(8)", "Supplier:", "txtFields(8)", -1},
        {"lblLabels(9)", "User1:", "txtFields(9)", 25},
        {"lblLabels(10)", "User2:", "txtFields(10)", 25},
        {"lblLabels(11)", "Memo:", "txtFields(11)", -1},
    };
    // Below zero, so that a first label at y = 0 still passes.
    int lastTop = -1;
    for (const auto& f : fields) {
        auto* label = d.child<QLabel>(QString::fromLatin1(f.label));
        QWidget* control = d.child(QString::fromLatin1(f.control));
        QVERIFY2(label && control, f.control);
        QCOMPARE(label->text(), QString::fromLatin1(f.caption));
        QVERIFY(label->alignment() & Qt::AlignRight);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY2(label->y() > lastTop, f.label);
        // The right side is the label's last pixel column. A label at x = 10 that is 80 wide ends
        // at 89, so its field may start at 90 but not at 89.
        QVERIFY2(control->x() > label->x() + label->width() - 1, f.control);
        // Label and field count as one line when their tops differ by less than the field's
        // height: a field 24 high at y = 100 accepts label tops from 77 to 123.
        QVERIFY2(qAbs(control->y() - label->y()) < control->height(), f.control);
        // The label names its field to assistive technology.
        QCOMPARE(label->buddy(), control);
        // Qt takes the accessible name of a field from the label whose buddy it is, so this fails
        // if the buddy is lost, even though the caption still looks right on screen.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(accessible, f.control);
        QCOMPARE(accessible->text(QAccessible::Name), label->text());
        lastTop = label->y();
        if (f.maxLength > 0) QCOMPARE(d.child<QLineEdit>(f.control)->maxLength(), f.maxLength);
    }
    for (const char* memo : {"txtFields(8)", "txtFields(11)"}) {
        auto* box = d.child<widgets::BoundMemo>(memo);
        QVERIFY(box);
        QCOMPARE(box->maxLength(), 0);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    // The lookup lists come from hidden query-mode controls; typing is allowed.
    for (int i = 1; i <= 4; ++i) {
        auto* list = d.child<store::DataControl>(QStringLiteral("Data%1").arg(i));
        QVERIFY(list);
        QCOMPARE(list->mode(), store::DataControl::Mode::Query);
        QVERIFY(!d.child(QStringLiteral("Data%1Navigator").arg(i)));
        QVERIFY(d.child<QComboBox>(QStringLiteral("DBCombo%1").arg(i))->isEditable());
    }
    QCOMPARE(d.data()->mode(), store::DataControl::Mode::Table);

    // The Index frame to the right of the fields, no option chosen.
    auto* frame = d.child<QGroupBox>("Frame1");
    QVERIFY(frame);
    QCOMPARE(frame->title(), QStringLiteral("Index"));
    // Measured against the right edge of the Description field alone.
    QVERIFY(frame->x() > d.child("txtFields(1)")->x() + d.child("txtFields(1)")->width());
    const QStringList captions{"Item", "group", "site", "Dept", "User1", "User2"};
    for (int i = 0; i < 6; ++i) {
        auto* option = d.child<QRadioButton>(QStringLiteral("Option%1").arg(i + 1));
        QVERIFY(option);
        QCOMPARE(option->parentWidget(), frame);
        QCOMPARE(option->text(), captions[i]);
        QVERIFY(!option->isChecked());
    }

    // The navigator below the fields, its caption; the buttons below it, left to right.
    auto* navigator = d.child<widgets::RecordNavigator>("datPrimaryRSNavigator");
    QVERIFY(navigator && navigator->isVisible());
    QCOMPARE(navigator->captionText(), QString(29, ' ') + "Navigator");
    QVERIFY(navigator->y() > d.child("txtFields(11)")->y());
    const QStringList buttons{"cmdAdd", "editc", "findc", "cmdUpdate", "cmdClose"};
    const QList<QPair<QString, QString>> row{{"cmdAdd", "&Add"},       {"cmdDelete", "&Delete"},
                                             {"editc", "&Edit"},       {"findc", "&Find"},
                                             {"cmdUpdate", "&Update"}, {"cmdClose", "&Close"}};
    int lastLeft = -1;
    for (const auto& [name, caption] : row) {
        auto* b = d.child<QPushButton>(name);
        QVERIFY2(b, qPrintable(name));
        QCOMPARE(b->text(), caption);
        QVERIFY(b->x() > lastLeft);
        QVERIFY(b->y() > navigator->y());
        lastLeft = b->x();
    }

    // Moving does not touch the caption: the form handles no reposition.
    d.navigate("next");
    // Shows that the move really took place; otherwise the unchanged caption in the next check
    // would prove nothing.
    QCOMPARE(d.text(), QStringLiteral("Alpha-07"));
    QCOMPARE(navigator->captionText(), QString(29, ' ') + "Navigator");
    QVERIFY(dialogs.shown().empty());
}

void TestItemStates::states_data() {
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QStringList>("steps");  // add, edit, update, or field=text to type
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("load") << false << QStringList{} << browsing << QStringList{};
    // An empty table opens in the same state as a filled one; it is only Edit, in the last row,
    // that meets the missing record.
    QTest::newRow("load, empty table") << true << QStringList{} << browsing << QStringList{};
    QTest::newRow("add") << false << QStringList{"add"} << adding << QStringList{};
    QTest::newRow("add on empty table") << true << QStringList{"add"} << adding << QStringList{};
    QTest::newRow("edit") << false << QStringList{"edit"} << editing << QStringList{};
    QTest::newRow("add, update") << false << QStringList{"add", "txtFields(0)=New-1", "update"}
                                 << browsing << QStringList{updated};
    QTest::newRow("edit, update") << false << QStringList{"edit", "txtFields(1)=Changed", "update"}
                                  << browsing << QStringList{updated};
    // Only the description is typed, so the reference is still blank when Update is pressed.
    QTest::newRow("add, refused update")
        << false << QStringList{"add", "txtFields(1)=No reference", "update"} << refusedAdding
        << QStringList{inputError};
    // The reference is closed while editing, so the refusal is brought about through the date
    // instead.
    QTest::newRow("edit, refused update")
        << false << QStringList{"edit", "SSDate=no date", "update"} << refusedEditing
        << QStringList{inputError};
    // Add is not pressed a second time: the refused record must still be pending, so that entering
    // the reference and pressing Update saves it. The two messages are expected in that order.
    QTest::newRow("refused, corrected, update")
        << false
        << QStringList{"add", "txtFields(1)=No reference", "update", "txtFields(0)=New-2", "update"}
        << browsing << QStringList{inputError, updated};
    // Edit on no record has switched the navigator off before it failed, and leaves it off.
    QTest::newRow("edit on empty table")
        << true << QStringList{"edit"}
        << QStringLiteral(
               "item=0 fields=0 options=1 navigator=0 add=1 edit=1 delete=1 find=1 "
               "update=0 close=1 help=1")
        << QStringList{"No Records"};
}

void TestItemStates::states() {
    QFETCH(bool, empty);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    QFETCH(QStringList, messages);

    test::TestFolder folder;
    // Without this call the form opens on a table with no items.
    if (!empty) test::fillItems(folder, test::fourItems());
    test::ScriptedDialogs dialogs;
    ItemFormDriver d;
    for (const QString& step : steps) {
        // A step that is none of the three words is split at its first equals sign:
        // "txtFields(0)=New-1" types New-1 into txtFields(0). Everything after that sign is typed,
        // so a value may contain further ones.
        if (step == "add")
            d.click("cmdAdd");
        else if (step == "edit")
            d.click("editc");
        else if (step == "update")
            d.click("cmdUpdate");
        else
            d.type(step.section('=', 0, 0), step.section('=', 1));
    }
    QCOMPARE(state(d), expected);
    // The whole list is compared, so an extra message fails the row just as a missing one does.
    QCOMPARE(dialogs.messages(), messages);
    for (const auto& shown : dialogs.shown())
        QCOMPARE(shown.title, widgets::Dialogs::applicationTitle());
}

void TestItemStates::focusOnEntering() {
    test::TestFolder folder;
    test::fillItems(folder, test::fourItems());
    test::ScriptedDialogs dialogs;
    ItemFormDriver d;
    // QApplication::focusWidget() gives a widget only while a window of the program is active, so
    // the focus checks below have to wait for that.
    d.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.form));

    d.click("cmdAdd");
    QCOMPARE(QApplication::focusWidget(), d.child("txtFields(0)"));
    QCOMPARE(d.text("txtFields(0)"), QString());  // the blank record
    QCOMPARE(d.text("txtFields(1)"), QString());
    d.type("txtFields(0)", "New-1");
    d.click("cmdUpdate");

    d.click("editc");
    QCOMPARE(QApplication::focusWidget(), d.child("txtFields(1)"));
    // The reference of a saved item can't be typed over while editing.
    QTest::keyClicks(d.child("txtFields(0)"), "X");
    // The keys were sent straight to the box, whatever had the focus, so it is the closed box
    // itself that has to keep the X out.
    QCOMPARE(d.text("txtFields(0)"), QStringLiteral("New-1"));
}

void TestItemStates::loadClosesTheMainMenuAndCloseReturns() {
    test::TestFolder folder;
    test::ScriptedDialogs dialogs;
    auto& registry = widgets::FormRegistry::instance();
    ItemFormDriver d;
    QVERIFY(registry.isOpen("itemform"));
    QVERIFY(!registry.isOpen("startup"));

    // Close from the adding state: the main menu comes back and closes this form.
    d.click("cmdAdd");
    // Set by hand, so that the default shape found after closing must come from the closing and
    // was not simply there all along.
    Pointer::set(Pointer::Shape::Hourglass);
    d.click("cmdClose");
    QVERIFY(registry.isOpen("startup"));
    QVERIFY(!registry.isOpen("itemform"));
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);

    // Unload alone resets the pointer too.
    d.form = registry.show("itemform");
    Pointer::set(Pointer::Shape::Hourglass);
    // Goes through the registry and not through the Close button, so the button's own handler
    // can't be what resets the pointer.
    registry.close("itemform");
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
    // Leaving the blank record unsaved brought up no question and no message.
    QVERIFY(dialogs.shown().empty());
}

void TestItemStates::help() {
    test::TestFolder folder;
    test::HelpRecorder shownHelp;
    ItemFormDriver d;
    QVERIFY(d.form->findChild<QObject*>("CommonDialog1"));
    QAction* help = test::soleHelpEntry(d.form);
    QVERIFY(help);
    d.click("cmdAdd");  // Help works in every state
    help->trigger();
    QCOMPARE(shownHelp.asked(), test::HelpRecorder::contents());
}

void TestItemStates::dataErrorEvent() {
    // After a refused save the navigator is on again; moving writes the pending row first, the
    // write is refused again, and the control reports it through the form's Error event.
    test::TestFolder folder;
    test::fillItems(folder, test::fourItems());
    test::ScriptedDialogs dialogs;
    ItemFormDriver d;
    d.click("cmdAdd");
    // Differs from the stored Press-01 only in case and is still refused as a duplicate.
    d.type("txtFields(0)", "press-01");
    d.click("cmdUpdate");
    QCOMPARE(dialogs.messages(), QStringList{inputError});
    // Drops the message of the first refusal, so the count below covers only what the move brings
    // up.
    dialogs.clear();
    d.navigate("next");
    QCOMPARE(dialogs.shown().size(), size_t(1));  // no message of the control's own
    const auto& shown = dialogs.shown().front();
    QCOMPARE(shown.title, widgets::Dialogs::applicationTitle());
    QCOMPARE(shown.buttons, widgets::Dialogs::Buttons::Ok);
    const QString prefix = QStringLiteral("Data error event hit err:");
    // The error must follow the colon directly, with no blank between. The length is tested before
    // at() is called, because a text that ends with the prefix has no character at that position.
    QVERIFY2(shown.text.startsWith(prefix) && shown.text.size() > prefix.size() &&
                 !shown.text.at(prefix.size()).isSpace(),
             qPrintable(shown.text));
    // Neither the refused save nor the refused move has added a row to the four stored.
    QCOMPARE(folder.count("itemtable"), 4);
    QCOMPARE(d.text("txtFields(0)"), QStringLiteral("press-01"));  // still pending
}

QTEST_MAIN(TestItemStates)
#include "tst_itemstates.moc"
