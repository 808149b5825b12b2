// The keys every desktop program has: F1 opens the help at the topic of the window it is pressed
// in (the Help entry still opens the contents), Ctrl+F presses Find where a form has it, Ctrl+Q
// on the main menu asks the Exit question, and the window manager's close (its close button,
// Alt+F4) does what the form's own Close, Quit or Exit does.

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QCloseEvent>
#include <QtTest>

#include "tests/app/ProgramDriver.h"

using namespace ostrel;
using test::ProgramDriver;

namespace {
const QString kMenu = QStringLiteral("startup");

// What the window manager sends for its close button or Alt+F4: a close event that comes from
// outside the program (delivered as is: sending an event marks it as the program's own).
void closeFromTheWindowManager(QWidget* window) {
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(window, &event);
    QCoreApplication::processEvents();
    ProgramDriver::settle();
}

void press(QWidget* form, QKeySequence keys) {
    QWidget* target = QApplication::focusWidget();
    QTest::keySequence(target && target->window() == form ? target : form, keys);
    ProgramDriver::settle();
}

bool openActive(ProgramDriver& p, const QString& opener, const QString& form) {
    if (!opener.isEmpty() && !p.press(kMenu, opener)) return false;
    QWidget* f = p.form(form);
    if (!f) return false;
    f->activateWindow();
    return QTest::qWaitForWindowActive(f);
}
}  // namespace

class TestShortcuts : public QObject {
    Q_OBJECT

private slots:
    void f1OpensTheFormsTopic_data();
    void f1OpensTheFormsTopic();
    void ctrlFPressesFind_data();
    void ctrlFPressesFind();
    void ctrlQAsksTheExitQuestion();
    void windowManagersCloseLeavesAsTheFormsButton_data();
    void windowManagersCloseLeavesAsTheFormsButton();
    void windowManagersCloseOnTheMainMenuAsksFirst();
};

void TestShortcuts::f1OpensTheFormsTopic_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("topic");
    QTest::newRow("startup") << "" << kMenu << "mainmenu";
    QTest::newRow("ostform") << "menuostrel"
                             << "ostform"
                             << "actions";
    QTest::newRow("itemform") << "menuitem"
                              << "itemform"
                              << "items";
    QTest::newRow("groupform") << "menugroup"
                               << "groupform"
                               << "groups";
    QTest::newRow("operativeform") << "menuoperative"
                                   << "operativeform"
                                   << "responsibilities";
    QTest::newRow("periodform") << "menuperiod"
                                << "periodform"
                                << "periods";
    QTest::newRow("actionform") << "menuactionCommand1"
                                << "actionform"
                                << "actiontypes";
    QTest::newRow("methodsform") << "menumethods"
                                 << "methodsform"
                                 << "methods";
    QTest::newRow("schedulesform") << "menuschedules"
                                   << "schedulesform"
                                   << "schedules";
    QTest::newRow("reportsform") << "menureports"
                                 << "reportsform"
                                 << "reports";
}

void TestShortcuts::f1OpensTheFormsTopic() {
    QFETCH(QString, opener);
    QFETCH(QString, form);
    QFETCH(QString, topic);
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(openActive(p, opener, form));
    press(p.form(form), QKeySequence(Qt::Key_F1));
    QCOMPARE(p.helpTopics, QStringList{topic});
    QVERIFY(p.helpShown.empty());
    // The topic is one of the help file's.
    QFile help(QStringLiteral(OSTREL_SOURCE_DIR "/help/ostrel.html"));
    QVERIFY(help.open(QIODevice::ReadOnly));
    QVERIFY(help.readAll().contains(QStringLiteral("<a name=\"%1\">").arg(topic).toUtf8()));
    // The Help entry still opens the contents.
    if (form != kMenu) {
        QVERIFY(p.pressHelp(form));
        QCOMPARE(int(p.helpShown.size()), 1);
        QCOMPARE(p.helpShown.at(0).second, widgets::HelpInvoker::Contents);
    }
}

void TestShortcuts::ctrlFPressesFind_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("form");
    QTest::newRow("itemform") << "menuitem"
                              << "itemform";
    QTest::newRow("ostform") << "menuostrel"
                             << "ostform";
    QTest::newRow("groupform") << "menugroup"
                               << "groupform";
}

void TestShortcuts::ctrlFPressesFind() {
    QFETCH(QString, opener);
    QFETCH(QString, form);
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(openActive(p, opener, form));
    const auto before = p.dialogs.shown().size();
    press(p.form(form), QKeySequence::Find);
    // Find asks what to look for (the answer, empty, looks for nothing).
    QVERIFY2(p.dialogs.shown().size() > before, "Ctrl+F asked nothing");
    QVERIFY(p.dialogs.shown().at(before).isInput);
}

void TestShortcuts::ctrlQAsksTheExitQuestion() {
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(openActive(p, "", kMenu));
    p.dialogs.answer(widgets::Dialogs::Answer::Cancel);
    press(p.form(kMenu), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(p.dialogs.messages(), QStringList{"Are you sure you want to Quit?"});
    QCOMPARE(p.quits, 0);
    p.dialogs.answer(widgets::Dialogs::Answer::Ok);
    press(p.form(kMenu), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(p.quits, 1);
}

void TestShortcuts::windowManagersCloseLeavesAsTheFormsButton_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("form");
    QTest::newRow("itemform") << "menuitem"
                              << "itemform";
    QTest::newRow("ostform") << "menuostrel"
                             << "ostform";
    QTest::newRow("groupform") << "menugroup"
                               << "groupform";
    QTest::newRow("schedulesform") << "menuschedules"
                                   << "schedulesform";
    QTest::newRow("reportsform") << "menureports"
                                 << "reportsform";
}

void TestShortcuts::windowManagersCloseLeavesAsTheFormsButton() {
    QFETCH(QString, opener);
    QFETCH(QString, form);
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, opener));
    closeFromTheWindowManager(p.form(form));
    QTRY_VERIFY(!p.isOpen(form));
    QVERIFY(p.isOpen(kMenu));  // back on the main menu, as the form's button goes
    QCOMPARE(p.dialogs.messages(), QStringList());
}

void TestShortcuts::windowManagersCloseOnTheMainMenuAsksFirst() {
    ProgramDriver p;
    QVERIFY(p.start());
    p.dialogs.answer(widgets::Dialogs::Answer::Cancel);
    closeFromTheWindowManager(p.form(kMenu));
    QCOMPARE(p.dialogs.messages(), QStringList{"Are you sure you want to Quit?"});
    QVERIFY(p.isOpen(kMenu));
    QCOMPARE(p.quits, 0);
}

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
