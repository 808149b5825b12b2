// The main menu's access keys: two pairs share one key (R: Responsibility and Reports; M: Methods
// and the Menu menu). A shared key moves the focus between its owners and opens nothing; every
// other key presses its button.

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "shell/RegisterShellForms.h"
#include "tests/shell/StandInForm.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Pointer.h"

using namespace ostrel;
using test::ScriptedDialogs;
using widgets::Form;
using widgets::FormRegistry;
using widgets::Pointer;

class TestAccessKeys : public QObject {
    Q_OBJECT

    QStringList log_;
    int quits_ = 0;

    FormRegistry& registry() { return FormRegistry::instance(); }
    Form* openMainMenu(const QStringList& forms = test::allFormNames()) {
        registry().closeAll();
        registry().clearFactories();
        shell::registerShellForms(registry());
        test::registerStandIns(registry(), forms, &log_, false);
        log_.clear();
        Form* menu = registry().show(FormRegistry::mainMenuName());
        if (!menu || !QTest::qWaitForWindowActive(menu)) return nullptr;
        button(menu, "menuostrel")->setFocus();
        return menu;
    }
    static QPushButton* button(Form* menu, const char* name) {
        return menu->findChild<QPushButton*>(name);
    }
    // The key as the keyboard delivers it: to a menu that is down, or else to the window.
    static void press(Form* menu, Qt::Key key) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : menu, key, Qt::AltModifier);
    }

private slots:
    void init() {
        Pointer::set(Pointer::Shape::Default);
        quits_ = 0;
        registry().setQuitAction([this] { ++quits_; });
    }
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        registry().closeAll();
        QApplication::processEvents();
    }

    void sharedR();
    void sharedM();
    void sharedKeyWithOneOwnerLeftPressesIt();
    void otherKeys_data();
    void otherKeys();
};

void TestAccessKeys::sharedR() {
    ScriptedDialogs dialogs;
    Form* menu = openMainMenu();
    QVERIFY(menu);
    QPushButton* responsibility = button(menu, "menuoperative");
    QPushButton* reports = button(menu, "menureports");
    QPushButton* expected[] = {responsibility, reports, responsibility, reports, responsibility};
    for (QPushButton* b : expected) {
        press(menu, Qt::Key_R);
        QTRY_COMPARE(QApplication::focusWidget(), b);
    }
    // From any other control the key starts again at the first owner.
    button(menu, "menuitem")->setFocus();
    press(menu, Qt::Key_R);
    QTRY_COMPARE(QApplication::focusWidget(), responsibility);

    QTest::qWait(200);  // longer than a button's pressed look would last
    QVERIFY2(log_.isEmpty(), qPrintable(log_.join(", ")));
    QVERIFY(!responsibility->isDown());
    QVERIFY(!reports->isDown());
    QVERIFY(dialogs.shown().empty());
}

void TestAccessKeys::sharedM() {
    ScriptedDialogs dialogs;
    Form* menu = openMainMenu();
    QVERIFY(menu);
    QPushButton* methods = button(menu, "menumethods");
    auto* dropDown = menu->findChild<QMenu*>("menu");
    QVERIFY(dropDown);

    for (int round = 0; round < 2; ++round) {
        press(menu, Qt::Key_M);
        QTRY_COMPARE(QApplication::focusWidget(), methods);
        QVERIFY(!dropDown->isVisible());
        press(menu, Qt::Key_M);
        QTRY_VERIFY(dropDown->isVisible());  // the menu's turn: it drops down
        QCOMPARE(QApplication::activePopupWidget(), dropDown);
    }
    press(menu, Qt::Key_M);
    QTRY_VERIFY(!dropDown->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), methods);

    // Closed with Escape instead, the menu bar keeps the focus; the key goes on to Methods.
    press(menu, Qt::Key_M);
    QTRY_VERIFY(dropDown->isVisible());
    QTest::keyClick(dropDown, Qt::Key_Escape);
    QTRY_VERIFY(!dropDown->isVisible());
    press(menu, Qt::Key_M);
    QTRY_COMPARE(QApplication::focusWidget(), methods);
    QVERIFY(!dropDown->isVisible());
    press(menu, Qt::Key_M);
    QTRY_VERIFY(dropDown->isVisible());
    press(menu, Qt::Key_M);
    QTRY_VERIFY(!dropDown->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), methods);

    QTest::qWait(200);
    QVERIFY2(log_.isEmpty(), qPrintable(log_.join(", ")));
    QVERIFY(dialogs.shown().empty());  // neither Help nor Repair was chosen
}

void TestAccessKeys::sharedKeyWithOneOwnerLeftPressesIt() {
    // Without a reports form, "&Reports" is dead and R belongs to "&Responsibility" alone.
    QStringList forms = test::allFormNames();
    forms.removeAll("reportsform");
    Form* menu = openMainMenu(forms);
    QVERIFY(menu);
    QVERIFY(!button(menu, "menureports")->isEnabled());
    press(menu, Qt::Key_R);
    QTRY_VERIFY(registry().isOpen("operativeform"));
    QCOMPARE(log_, QStringList({"load operativeform"}));
}

void TestAccessKeys::otherKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("form");  // empty: the quit question
    QTest::newRow("A") << int(Qt::Key_A) << "ostform";
    QTest::newRow("I") << int(Qt::Key_I) << "itemform";
    QTest::newRow("G") << int(Qt::Key_G) << "groupform";
    QTest::newRow("S") << int(Qt::Key_S) << "locationform";
    QTest::newRow("P") << int(Qt::Key_P) << "periodform";
    QTest::newRow("D") << int(Qt::Key_D) << "departmentform";
    QTest::newRow("T") << int(Qt::Key_T) << "statusform";
    QTest::newRow("C") << int(Qt::Key_C) << "actionform";
    QTest::newRow("H") << int(Qt::Key_H) << "schedulesform";
    QTest::newRow("E") << int(Qt::Key_E) << "";
}

void TestAccessKeys::otherKeys() {
    QFETCH(int, key);
    QFETCH(QString, form);
    ScriptedDialogs dialogs;
    dialogs.answer(widgets::Dialogs::Answer::Cancel);
    Form* menu = openMainMenu();
    QVERIFY(menu);
    press(menu, Qt::Key(key));
    if (form.isEmpty()) {
        QTRY_COMPARE(dialogs.messages(), QStringList({"Are you sure you want to Quit?"}));
        QCOMPARE(quits_, 0);
        QVERIFY(log_.isEmpty());
        return;
    }
    QTRY_VERIFY(registry().isOpen(form));
    QTRY_VERIFY(!registry().isOpen("Splash"));
    QCOMPARE(log_, QStringList({"load " + form}));
    QVERIFY(dialogs.shown().empty());
}

QTEST_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"
