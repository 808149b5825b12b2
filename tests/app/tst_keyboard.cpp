// The program without a mouse: the record navigator's keys on the forms that show one, from the
// control that has the focus, and Enter pressing the focused push button as Space does.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "tests/app/ProgramDriver.h"
#include "widgets/bound/RecordNavigator.h"

using namespace ostrel;
using test::ProgramDriver;

namespace {
// Each test starts its own program through ProgramDriver, opens a form from the main menu, gives
// one control the focus and sends it keys. Which record the form is on is judged by the texts it
// shows. The navigator test takes the button moves as its standard and expects the keys to repeat
// them, so it needs no fixed record names. The tests on the memo and the grid cover keys that the
// focused control keeps for itself, and the last ones cover Enter on a button and in a text box.
const QString kMenu = QStringLiteral("startup");

struct Move {
    const char* button;  // of the navigator
    Qt::Key key;         // with Ctrl
};
// The order matters: starting with "last" makes the outcome independent of the record the form
// stands on. With five records the moves show 5, 4, 1, 2, and a second round from record 2 shows
// the same again.
const Move kMoves[] = {{"last", Qt::Key_End},
                       {"previous", Qt::Key_PageUp},
                       {"first", Qt::Key_Home},
                       {"next", Qt::Key_PageDown}};
}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its rows by name, so the _data slot has to keep the name of its
    // test plus that ending.
    void navigatorKeysMoveAsItsButtons_data();
    void navigatorKeysMoveAsItsButtons();
    void navigatorTooltipsNameTheKeys();
    void aTextOfSeveralLinesKeepsCtrlHomeAndCtrlEnd();
    void aGridKeepsCtrlHomeAndCtrlEnd();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterInATextBoxPressesNothing();
};

void TestKeyboard::navigatorKeysMoveAsItsButtons_data() {
    QTest::addColumn<QString>("opener");  // on the main menu
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");    // the data control with the navigator
    // None of the rows puts the focus on the navigator itself, as its keys must work from the
    // form's other controls.
    QTest::addColumn<QString>("focus");      // where the focus is while the keys are pressed
    QTest::addColumn<QStringList>("shown");  // what tells the records apart
    QTest::newRow("groupform") << "menugroup"
                               << "groupform"
                               << "datPrimaryRS"
                               << "txtFields(0)" << QStringList{"txtFields(0)"};
    QTest::newRow("periodform") << "menuperiod"
                                << "periodform"
                                << "datPrimaryRS"
                                << "Text1" << QStringList{"txtFields(0)", "Text1"};
    QTest::newRow("itemform") << "menuitem"
                              << "itemform"
                              << "datPrimaryRS"
                              << "Option1" << QStringList{"txtFields(0)"};
    QTest::newRow("ostform") << "menuostrel"
                             << "ostform"
                             << "Data1"
                             << "findc" << QStringList{"DBCombo1", "DBCombo2", "Text3"};
}

void TestKeyboard::navigatorKeysMoveAsItsButtons() {
    QFETCH(QString, opener);
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(QString, focus);
    QFETCH(QStringList, shown);
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, opener));
    QVERIFY(p.isOpen(form));
    // The separator keeps neighbouring texts apart: "ab" and "c" would otherwise read the same as
    // "a" and "bc".
    const auto record = [&] {
        QStringList texts;
        for (const QString& name : shown) texts << p.text(form, name);
        return texts.join('|');
    };

    QStringList byButtons;
    for (const Move& m : kMoves) {
        p.move(form, control, m.button);
        byButtons << record();
    }
    // This shows that the buttons really moved and that the chosen texts tell records apart;
    // otherwise keys that did nothing could match. Three records give 3, 2, 1, 2, which is just
    // enough, while two records give only two different texts.
    QVERIFY2(QSet<QString>(byButtons.begin(), byButtons.end()).size() >= 3,
             qPrintable(byButtons.join(", ")));

    auto* target = p.child<QWidget>(form, focus);
    QVERIFY(target);
    target->setFocus();
    // The form's focusWidget is compared, not hasFocus, as it names the chosen control even while
    // the window is not the active one.
    QCOMPARE(p.form(form)->focusWidget(), target);
    QStringList byKeys;
    for (const Move& m : kMoves) {
        QTest::keyClick(target, m.key, Qt::ControlModifier);
        byKeys << record();
    }
    QCOMPARE(byKeys, byButtons);
    // Nothing was edited, so moving from record to record must not raise a question.
    QCOMPARE(p.dialogs.messages(), QStringList());

    // A navigator switched off takes no keys either.
    auto* navigator = p.child<widgets::RecordNavigator>(form, control + "Navigator");
    QVERIFY(navigator);
    // The last key left the form on the second record, so a Ctrl+Home that still worked would show
    // up as a change to the first.
    navigator->setEnabled(false);
    QTest::keyClick(target, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(record(), byKeys.last());
}

void TestKeyboard::navigatorTooltipsNameTheKeys() {
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menugroup"));
    QStringList tips;
    for (const char* b : {"first", "previous", "next", "last"}) {
        auto* button = p.child<QToolButton>("groupform", b);
        QVERIFY(button);
        tips << button->toolTip();
    }
    // The texts are compared whole and in the order of the loop above, so a change of wording or
    // of a key must be made here too.
    QCOMPARE(tips, QStringList({"First record (Ctrl+Home)", "Previous record (Ctrl+PgUp)",
                                "Next record (Ctrl+PgDown)", "Last record (Ctrl+End)"}));
}

void TestKeyboard::aTextOfSeveralLinesKeepsCtrlHomeAndCtrlEnd() {
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menulocation"));
    auto* memo = p.child<QPlainTextEdit>("locationform", "txtFields(1)");
    QVERIFY(memo);
    memo->setFocus();
    QCOMPARE(p.form("locationform")->focusWidget(), memo);
    const QString first = p.text("locationform", "txtFields(0)");
    // Setting the text leaves the cursor at 0, so Ctrl+End has a way to go: to 16, past the line
    // break, where the end of the first line would be 5. Ctrl+Home then has to bring it back.
    memo->setPlainText("Bay 4\nnorth wall");
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(memo->textCursor().position(), memo->toPlainText().size());
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(memo->textCursor().position(), 0);
    QCOMPARE(p.text("locationform", "txtFields(0)"), first);
    memo->setPlainText({});  // nowhere to go: the key goes up to the form, which leaves it too
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(p.text("locationform", "txtFields(0)"), first);
    // The answer is laid ready before the key is sent, because the question would come up while
    // the key is being handled.
    p.dialogs.answer(widgets::Dialogs::Answer::No);  // should the change be kept? (if asked)
    QTest::keyClick(memo, Qt::Key_PageDown, Qt::ControlModifier);  // that one still moves
    QVERIFY(p.text("locationform", "txtFields(0)") != first);
}

void TestKeyboard::aGridKeepsCtrlHomeAndCtrlEnd() {
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menuostrel"));
    widgets::DataGrid* grid = nullptr;
    // The grid is chosen by its state and not by name: it must be visible, able to take the focus
    // and have at least two rows. If several qualify, the last one found is used.
    for (auto* g : p.form("ostform")->findChildren<widgets::DataGrid*>())
        if (g->isVisible() && g->focusPolicy() != Qt::NoFocus && g->shownRowCount() > 1) grid = g;
    QVERIFY(grid);
    grid->setFocus();
    QCOMPARE(p.form("ostform")->focusWidget(), grid);
    // These texts belong to the form's record and not to the grid's current row, so they tell a
    // move inside the grid from a move of the form.
    const auto record = [&] { return p.text("ostform", "DBCombo1") + p.text("ostform", "Text3"); };
    const QString first = record();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(record(), first);
    QTest::keyClick(grid, Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(record() != first);
}

void TestKeyboard::enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void TestKeyboard::enterPressesTheFocusedButton() {
    QFETCH(int, key);
    // Key_Enter is the key on the keypad and arrives with the keypad modifier, so a button that
    // accepted Enter only without modifiers would fail this row.
    const Qt::KeyboardModifiers mods = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    ProgramDriver p;
    QVERIFY(p.start());
    const auto enterOn = [&](const QString& form, const QString& name) {
        auto* button = p.child<QPushButton>(form, name);
        QVERIFY2(button, qPrintable(name));
        button->setFocus();
        QTest::keyClick(button, Qt::Key(key), mods);
        // Forms are looked up only after the program has settled, as every check that follows asks
        // which of them are open.
        ProgramDriver::settle();
    };

    // The main menu gives way to the group form and has to be back once that form closes, or the
    // next Enter would have no button to press.
    enterOn(kMenu, "menugroup");
    QVERIFY(p.isOpen("groupform"));
    QVERIFY(!p.isOpen(kMenu));
    enterOn("groupform", "cmdClose");
    QVERIFY(!p.isOpen("groupform"));
    QVERIFY(p.isOpen(kMenu));

    enterOn(kMenu, "menuschedules");
    QVERIFY(p.isOpen("schedulesform"));
    enterOn("schedulesform", "closec");
    QVERIFY(!p.isOpen("schedulesform"));

    // Enter on Exit asks, and Enter at the question (its default, Cancel) goes on.
    enterOn(kMenu, "exitc");
    // Exactly one question is expected: the Enter that raised it must not press Exit a second
    // time.
    QCOMPARE(p.dialogs.messages(), QStringList{"Are you sure you want to Quit?"});
    QCOMPARE(p.quits, 0);
}

void TestKeyboard::enterInATextBoxPressesNothing() {
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menugroup"));
    auto* box = p.child<QWidget>("groupform", "txtFields(0)");
    QVERIFY(box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    ProgramDriver::settle();
    // Two signs are checked, as a button pressed by mistake could either close the form or bring
    // up a message.
    QVERIFY(p.isOpen("groupform"));
    QVERIFY(p.dialogs.shown().empty());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
