// The main menu as the user meets it: the window, its buttons and the forms they open, the Load
// that closes every other form, the return from the ten forms that close it, and Exit.

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "shell/RegisterShellForms.h"
#include "tests/shell/StandInForm.h"
#include "tests/support/doubles/HelpRecorder.h"
#include "tests/support/doubles/ScriptedDialogs.h"
#include "tests/support/forms/Assistive.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Pointer.h"

using namespace ostrel;
using test::ScriptedDialogs;
using widgets::Dialogs;
using widgets::Form;
using widgets::FormRegistry;
using widgets::Pointer;

namespace {
// The order in which the main menu's load closes the other forms.
QStringList loadOrder() {
    // The expected unload logs are built by walking this list, so its order is part of what is
    // tested. It needs to name each form that can be open when the main menu loads: a form closed
    // but not listed would leave an extra line in the log and fail the comparison.
    return {"itemform",    "groupform",     "actionform", "locationform",
            "methodsform", "operativeform", "periodform", "ostform",
            "reportsform", "schedulesform", "statusform", "departmentform"};
}
}  // namespace

class TestMainMenu : public QObject {
    Q_OBJECT

    QStringList log_;
    // Raised by the quit action that init() installs. That action only counts, so a test can
    // answer the quit question with OK and the test program goes on running.
    int quits_ = 0;

    FormRegistry& registry() { return FormRegistry::instance(); }
    // The registry with the shell's forms and stand-ins for all the others.
    void setUp(bool realistic, const QStringList& names = test::allFormNames()) {
        // Open forms are closed before their factories are dropped. A test may call setUp() twice,
        // so forms from the first call can still be open here.
        registry().closeAll();
        registry().clearFactories();
        shell::registerShellForms(registry());
        test::registerStandIns(registry(), names, &log_, realistic);
        // Cleared last, so that anything logged while the old forms closed isn't taken for the
        // work of the test that follows.
        log_.clear();
    }
    Form* showMainMenu() {
        // Null comes back both when the registry gives no form and when the window isn't exposed
        // in time, so callers check the result with QVERIFY before they use it.
        Form* menu = registry().show(FormRegistry::mainMenuName());
        if (menu && !QTest::qWaitForWindowExposed(menu)) return nullptr;
        return menu;
    }
    QPushButton* button(Form* menu, const QString& name) {
        // Searches all descendants by object name and gives null when no button has it. The test
        // of presses during the quit question relies on that null to go on and look for a menu
        // entry instead.
        return menu->findChild<QPushButton*>(name);
    }
    // Counts whole entries equal to "load name", so an "unload name" line is not counted although
    // it contains the same text.
    int loads(const QString& form) const { return log_.count(QStringLiteral("load ") + form); }

private slots:
    // Runs before every data row as well as every plain test, so no row sees the pointer shape or
    // the quit count of the one before.
    void init() {
        Pointer::set(Pointer::Shape::Default);
        quits_ = 0;
        registry().setQuitAction([this] { ++quits_; });
    }
    void cleanup() {
        // Runs even when a test stopped early at a failed check, so forms it left open don't reach
        // the next row. The events still queued are then delivered before that row begins.
        registry().closeAll();
        QApplication::processEvents();
    }

    void window();
    void buttons_data();
    void buttons();
    void buttonOpensItsFormOnceThenBringsItToTheFront_data();
    void buttonOpensItsFormOnceThenBringsItToTheFront();
    void buttonsOfFormsNotBuiltAreDead();
    void loadClosesEveryOtherFormInOrder();
    void startUpClosesNothing();
    void returnToMainMenu_data();
    void returnToMainMenu();
    void tenFormsLeaveOstformAndSchedulesOpen();
    void opensCentredEachTimeAndNothingMovesOnResize();
    void exit_data();
    void exit();
    void pressesWhileTheQuitQuestionIsUpAreRefused_data();
    void pressesWhileTheQuitQuestionIsUpAreRefused();
};

void TestMainMenu::window() {
    setUp(false);
    Form* menu = showMainMenu();
    QVERIFY(menu);
    QCOMPARE(menu->windowTitle(),
             QStringLiteral("Ostrel      ( Maintenance / Calibration Database.)"));
    // The title bar has to be there without its close, minimise, maximise and system menu parts,
    // so the flags are tested one by one.
    const Qt::WindowFlags flags = menu->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!menu->windowIcon().isNull());

    auto* heading = menu->findChild<QLabel*>("Label1");
    QVERIFY(heading);
    QCOMPARE(heading->text(), QStringLiteral("Ostrel  Database"));
    QVERIFY(heading->alignment() & Qt::AlignHCenter);
    // QFontInfo describes the font really in use after matching, so bold, italic and size are
    // checked as drawn. The style hint further down is read from the requested font, because the
    // family found can differ between machines.
    const QFontInfo font(heading->font());
    QVERIFY(font.bold());
    QVERIFY(font.italic());
    QVERIFY2(font.pointSize() >= 18, "the heading is large type");
    QCOMPARE(heading->font().styleHint(), QFont::Serif);
    // A label paints its palette's Window colour only when it fills its own background, so without
    // this the blue tested below would not show.
    QVERIFY(heading->autoFillBackground());
    QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    const QColor back = heading->palette().color(QPalette::Window);
    // A range rather than one exact shade: red 0, green 0, blue 128 passes, while a lighter blue
    // with red or green at 40 or more does not.
    QVERIFY2(back.blue() > 100 && back.red() < 40 && back.green() < 40, "dark blue behind");
    QVERIFY(heading->width() > menu->width() / 2);  // across the top

    auto* image = menu->findChild<QLabel*>("Image1");
    QVERIFY(image);
    QVERIFY(!image->pixmap().isNull());
    QVERIFY(image->isVisible());
    // geometry() is relative to the parent, so comparing these two rectangles directly holds only
    // while heading and icon have the same parent.
    const QRect h = heading->geometry();
    const QRect i = image->geometry();
    QVERIFY2(h.contains(i), "the icon sits on the heading");
    // The icon's right edge must lie in the last sixth of the heading. For a heading 600 wide at x
    // 0 the centre is 299 and a third of the width is 200, so the edge must be past 499.
    QVERIFY2(i.right() > h.center().x() + h.width() / 3, "at its right end");

    auto* bar = menu->findChild<QMenuBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->actions().size(), 1);
    auto* m = menu->findChild<QMenu*>("menu");
    QVERIFY(m);
    QCOMPARE(m->title(), QStringLiteral("&Menu"));
    QCOMPARE(bar->actions().first(), m->menuAction());
    QStringList entries;
    // Object name and caption are joined, so one comparison covers the names, the texts, the
    // ampersands and the order of the entries.
    for (const QAction* a : m->actions()) entries << a->objectName() + " " + a->text();
    QCOMPARE(entries, QStringList({"helpc &Help", "aboutc About Ostrel", "repairc &Repair Database",
                                   "auditc &Verify Audit Trail", "backupc &Backup Register…"}));
    // bottom() is the last row inside the rectangle, so a bar that directly touches the heading
    // still passes: a bar over rows 0 to 21 with the heading starting at 22.
    QVERIFY(bar->geometry().bottom() < h.top());  // the menu bar above the heading
}

// One row for each button on the menu. Rows of the grid count from 1, and captions include the
// ampersand that marks the shortcut letter.
void TestMainMenu::buttons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");  // -1: both columns
    QTest::newRow("menuostrel") << "menuostrel"
                                << "&Action Maintenance" << 1 << -1;
    QTest::newRow("menuitem") << "menuitem"
                              << "&Item Information" << 2 << 0;
    QTest::newRow("menumethods") << "menumethods"
                                 << "&Methods" << 2 << 1;
    QTest::newRow("menugroup") << "menugroup"
                               << "&Group Entry" << 3 << 0;
    QTest::newRow("menuoperative") << "menuoperative"
                                   << "&Responsibility" << 3 << 1;
    QTest::newRow("menulocation") << "menulocation"
                                  << "&Site/Location" << 4 << 0;
    QTest::newRow("menuperiod") << "menuperiod"
                                << "&Periods/Frequency" << 4 << 1;
    QTest::newRow("menudepartment") << "menudepartment"
                                    << "&Department Entry" << 5 << 0;
    QTest::newRow("menustatus") << "menustatus"
                                << "S&tatus Entry" << 5 << 1;
    QTest::newRow("menuactionCommand1") << "menuactionCommand1"
                                        << "A&ction Type" << 6 << 0;
    QTest::newRow("menuschedules") << "menuschedules"
                                   << "Sc&hedules" << 6 << 1;
    QTest::newRow("menureports") << "menureports"
                                 << "&Reports" << 7 << -1;
    QTest::newRow("exitc") << "exitc"
                           << "&Exit" << 8 << -1;
}

void TestMainMenu::buttons() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, row);
    QFETCH(int, column);
    setUp(false);
    Form* menu = showMainMenu();
    QVERIFY(menu);
    // Equals the number of rows in buttons_data(), so a button added to the menu fails here until
    // it has a row of its own.
    QCOMPARE(menu->findChildren<QPushButton*>().size(), 13);
    QPushButton* b = button(menu, name);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QVERIFY(b->isVisible());
    QVERIFY(b->isEnabled());

    // Rows and columns against the buttons that frame the grid.
    const QRect first = button(menu, "menuostrel")->geometry();
    const QRect left = button(menu, "menuitem")->geometry();
    const QRect right = button(menu, "menumethods")->geometry();
    const QRect g = b->geometry();
    QVERIFY(left.right() < right.left());
    QCOMPARE(left.top(), right.top());
    // The distance between the first two rows is the measure for all the others. With the first
    // row at 60 and the second at 100 the pitch is 40, and row 8 must start at 60 + 7 * 40 = 340.
    const int pitch = left.top() - first.top();
    // A pitch smaller than the button's height would make neighbouring rows overlap.
    QVERIFY(pitch >= g.height());
    QCOMPARE(g.top(), first.top() + (row - 1) * pitch);
    // A button across both columns must start where the left column starts and end where the right
    // one ends, with the gap between them included.
    if (column == -1) {
        QCOMPARE(g.left(), left.left());
        QCOMPARE(g.right(), right.right());
    } else {
        const QRect& cell = column == 0 ? left : right;
        QCOMPARE(g.left(), cell.left());
        QCOMPARE(g.width(), cell.width());
    }
    QVERIFY(menu->rect().contains(g));
}

// Pairs each button with the form it opens. Exit is left out because it opens no form.
void TestMainMenu::buttonOpensItsFormOnceThenBringsItToTheFront_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::newRow("menuostrel") << "menuostrel"
                                << "ostform";
    QTest::newRow("menuitem") << "menuitem"
                              << "itemform";
    QTest::newRow("menumethods") << "menumethods"
                                 << "methodsform";
    QTest::newRow("menugroup") << "menugroup"
                               << "groupform";
    QTest::newRow("menuoperative") << "menuoperative"
                                   << "operativeform";
    QTest::newRow("menulocation") << "menulocation"
                                  << "locationform";
    QTest::newRow("menuperiod") << "menuperiod"
                                << "periodform";
    QTest::newRow("menudepartment") << "menudepartment"
                                    << "departmentform";
    QTest::newRow("menustatus") << "menustatus"
                                << "statusform";
    QTest::newRow("menuactionCommand1") << "menuactionCommand1"
                                        << "actionform";
    QTest::newRow("menuschedules") << "menuschedules"
                                   << "schedulesform";
    QTest::newRow("menureports") << "menureports"
                                 << "reportsform";
}

void TestMainMenu::buttonOpensItsFormOnceThenBringsItToTheFront() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    setUp(false);  // stand-ins that leave the main menu open, so it can be clicked twice
    Form* menu = showMainMenu();
    QVERIFY(menu);
    // A guarded pointer, which turns null if the menu and its button are destroyed between the two
    // presses.
    QPointer<QPushButton> b = this->button(menu, button);
    QTest::mouseClick(b, Qt::LeftButton);
    // Waits with the event loop running, since the form need not be open yet when the click
    // returns. The splash form must also be gone before the rest is checked.
    QTRY_VERIFY(registry().isOpen(form));
    QTRY_VERIFY(!registry().isOpen("Splash"));
    Form* opened = registry().form(form);
    QTRY_VERIFY(opened->isVisible());
    QCOMPARE(loads(form), 1);
    QVERIFY(opened->isWindow());
    QVERIFY(!opened->isModal());  // modeless: the main menu stays usable
    QVERIFY(registry().isOpen("startup"));

    // The menu is made the active window first. Otherwise the opened form might still be in front,
    // and the second press would prove nothing.
    menu->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), menu);
    QTest::mouseClick(b, Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), opened);
    QTRY_VERIFY(!registry().isOpen("Splash"));
    // The same pointer and a load count still at 1 show that the second press reused the open form
    // instead of building another.
    QCOMPARE(registry().form(form), opened);
    QCOMPARE(loads(form), 1);
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
}

void TestMainMenu::buttonsOfFormsNotBuiltAreDead() {
    setUp(false, {"itemform", "schedulesform"});
    Form* menu = showMainMenu();
    QVERIFY(menu);
    for (auto* b : menu->findChildren<QPushButton*>()) {
        const QString n = b->objectName();
        // Exit counts as built although it has no form, because it needs no factory to work.
        const bool built = n == "menuitem" || n == "menuschedules" || n == "exitc";
        QVERIFY2(b->isEnabled() == built, qPrintable(n));
    }
    // In place before the presses, so that a message box raised by a dead button would be recorded
    // and fail the last check.
    ScriptedDialogs dialogs;
    QTest::mouseClick(button(menu, "menuostrel"), Qt::LeftButton);
    QTest::mouseClick(button(menu, "menugroup"), Qt::LeftButton);
    // Alt+G is the shortcut of "&Group Entry", so the disabled button is tried from the keyboard
    // as well as with the mouse.
    QTest::keyClick(menu, Qt::Key_G, Qt::AltModifier);
    // Nothing is expected to happen, so there is no condition to wait for. The pause gives a
    // delayed reaction time to show itself.
    QTest::qWait(150);
    QVERIFY(log_.isEmpty());
    QVERIFY(!registry().isOpen("Splash"));
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
    QVERIFY(dialogs.shown().empty());
}

void TestMainMenu::loadClosesEveryOtherFormInOrder() {
    setUp(false);
    Form* menu = showMainMenu();
    QVERIFY(menu);
    const QStringList everyForm = test::allFormNames();
    for (const auto& name : everyForm) QVERIFY(registry().show(name));
    log_.clear();
    // The menu is closed first so that showing it is a fresh load. The closing of the other forms
    // belongs to that load, not to bringing an open menu to the front.
    registry().close("startup");
    QVERIFY(!registry().isOpen("startup"));
    QVERIFY(showMainMenu());
    QStringList expected;
    for (const auto& name : loadOrder()) expected << "unload " + name;
    QCOMPARE(log_, expected);
    for (const auto& name : everyForm) QVERIFY2(!registry().isOpen(name), qPrintable(name));

    // Only some open: those close, in the same order, and the rest are left alone.
    registry().show("statusform");
    registry().show("groupform");
    registry().show("schedulesform");
    registry().close("startup");
    // Drops the "load" lines of the three forms just opened, leaving only what the menu's load
    // adds.
    log_.clear();
    QVERIFY(showMainMenu());
    // The forms were opened as status, group, schedules but close as group, schedules, status,
    // their places 2, 10 and 11 in loadOrder(). The order of opening has no effect.
    QCOMPARE(log_, QStringList({"unload groupform", "unload schedulesform", "unload statusform"}));
}

void TestMainMenu::startUpClosesNothing() {
    setUp(true);
    Form* menu = showMainMenu();
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    QVERIFY(log_.isEmpty());
    QVERIFY(registry().isOpen("startup"));
}

// The ten forms that close the main menu as they load. The forms "ostform" and "schedulesform" are
// missing because they leave it open.
void TestMainMenu::returnToMainMenu_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::newRow("itemform") << "menuitem"
                              << "itemform";
    QTest::newRow("groupform") << "menugroup"
                               << "groupform";
    QTest::newRow("locationform") << "menulocation"
                                  << "locationform";
    QTest::newRow("departmentform") << "menudepartment"
                                    << "departmentform";
    QTest::newRow("statusform") << "menustatus"
                                << "statusform";
    QTest::newRow("actionform") << "menuactionCommand1"
                                << "actionform";
    QTest::newRow("operativeform") << "menuoperative"
                                   << "operativeform";
    QTest::newRow("periodform") << "menuperiod"
                                << "periodform";
    QTest::newRow("methodsform") << "menumethods"
                                 << "methodsform";
    QTest::newRow("reportsform") << "menureports"
                                 << "reportsform";
}

void TestMainMenu::returnToMainMenu() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    setUp(true);
    Form* menu = showMainMenu();
    QVERIFY(menu);
    // These two are opened beforehand so that the return has more to close than the form under
    // test.
    registry().show("ostform");
    registry().show("schedulesform");
    // Becomes null when the old menu is deleted, which shows that the later menu is a new one and
    // not the old one shown again.
    QPointer<Form> oldMenu = menu;

    QTest::mouseClick(this->button(menu, button), Qt::LeftButton);
    // Checked without waiting: the form must already be open, and the menu closed, when the click
    // returns. Only the deletion of the old menu may come later.
    QVERIFY(registry().isOpen(form));
    QVERIFY(!registry().isOpen("startup"));  // the form closed the main menu as it loaded
    QTRY_VERIFY(oldMenu.isNull());

    // Its close button returns to the main menu, which loads anew and closes them all.
    log_.clear();
    // Set to the hourglass on purpose, so that the default shape afterwards can only come from the
    // return itself.
    Pointer::set(Pointer::Shape::Hourglass);
    registry().returnToMainMenu();
    QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
    QVERIFY(registry().isOpen("startup"));
    QVERIFY(registry().form("startup")->isVisible());
    QStringList expected;  // in the main menu's order of closing
    // Filtering loadOrder() keeps the closing order. For the "groupform" row this gives unload
    // groupform, unload ostform, unload schedulesform.
    for (const auto& name : loadOrder())
        if (name == form || name == "ostform" || name == "schedulesform")
            expected << "unload " + name;
    QCOMPARE(log_, expected);
    for (const auto& name : test::allFormNames())
        QVERIFY2(!registry().isOpen(name), qPrintable(name));
}

void TestMainMenu::tenFormsLeaveOstformAndSchedulesOpen() {
    setUp(true);
    Form* menu = showMainMenu();
    QVERIFY(menu);
    QTest::mouseClick(button(menu, "menuschedules"), Qt::LeftButton);
    QTest::mouseClick(button(menu, "menuostrel"), Qt::LeftButton);
    QTRY_VERIFY(registry().isOpen("ostform"));
    QVERIFY(registry().isOpen("startup"));  // those two leave the main menu open
    QTest::mouseClick(button(menu, "menugroup"), Qt::LeftButton);
    QVERIFY(!registry().isOpen("startup"));
    QVERIFY(registry().isOpen("groupform"));
    QVERIFY(registry().isOpen("ostform"));
    QVERIFY(registry().isOpen("schedulesform"));
    // The log has not been cleared since setUp(), so this covers everything from the first press
    // on.
    QVERIFY(!log_.contains("unload ostform"));
    QVERIFY(!log_.contains("unload schedulesform"));

    // The two close themselves and the main menu, still open, is in front again.
    setUp(true);
    // The pointer is fetched again because the second setUp() closed the menu that the old one
    // referred to.
    menu = showMainMenu();
    QTest::mouseClick(button(menu, "menuschedules"), Qt::LeftButton);
    // The form has to be in front before it is closed, or the checks on the menu after it would
    // say nothing about coming back.
    QTRY_COMPARE(QApplication::activeWindow(), registry().form("schedulesform"));
    registry().close("schedulesform");
    QVERIFY(registry().isOpen("startup"));
    QVERIFY(registry().form("startup")->isVisible());
    QVERIFY(!registry().form("startup")->isMinimized());
}

void TestMainMenu::opensCentredEachTimeAndNothingMovesOnResize() {
    setUp(true);
    Form* menu = showMainMenu();
    QVERIFY(menu);
    // The available area leaves out task bars and the like, so the centre meant is that of the
    // usable part of the screen.
    const QRect area = menu->screen()->availableGeometry();
    const auto centred = [&](Form* f) {
        const QRect frame = f->frameGeometry();
        // Within the window frame's width: the frame is only known once the window is up.
        const int slack = qMax(1, frame.width() - f->width());
        return qAbs(frame.center().x() - area.center().x()) <= slack &&
               qAbs(frame.center().y() - area.center().y()) <= slack;
    };
    QVERIFY(centred(menu));

    QList<QPair<QString, QRect>> before;
    // Only direct, named children are kept: their geometry is relative to the menu itself, and
    // they are found again by name after the resize.
    for (auto* w : menu->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && w->parentWidget() == menu)
            before.append({w->objectName(), w->geometry()});
    // Keeps the loop below from passing on an empty list. The thirteen buttons, the heading and
    // the icon already make 15.
    QVERIFY(before.size() >= 15);
    menu->resize(menu->width() + 200, menu->height() + 150);
    // The window system may apply the new size late, so the width is polled. It also follows from
    // this comparison that the menu had opened at its size hint's width.
    QTRY_COMPARE(menu->width(), menu->sizeHint().width() + 200);
    for (const auto& [name, geometry] : before)
        QCOMPARE(menu->findChild<QWidget*>(name)->geometry(), geometry);
    // Moved into the corner, so a menu that merely reopened where it was last would fail the check
    // for the centre.
    menu->move(area.topLeft());

    // Away to one of the ten and back: centred again.
    QTest::mouseClick(button(menu, "menuitem"), Qt::LeftButton);
    registry().returnToMainMenu();
    // Asked for anew, since the press on the item button closed the menu that the earlier pointer
    // referred to.
    Form* again = registry().form("startup");
    QVERIFY(again);
    QVERIFY(QTest::qWaitForWindowExposed(again));
    QVERIFY(centred(again));
}

// The answer travels as a number and exit() casts it back. In the Enter row the 0 is not used,
// because nothing is scripted there.
void TestMainMenu::exit_data() {
    QTest::addColumn<bool>("scripted");  // false: the box's default answer (Enter)
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("quits");
    QTest::newRow("Enter") << false << 0 << 0;
    QTest::newRow("OK") << true << int(Dialogs::Answer::Ok) << 1;
    QTest::newRow("Cancel") << true << int(Dialogs::Answer::Cancel) << 0;
}

void TestMainMenu::exit() {
    QFETCH(bool, scripted);
    QFETCH(int, answer);
    QFETCH(int, quits);
    setUp(true);
    Form* menu = showMainMenu();
    QVERIFY(menu);
    registry().show("ostform");
    registry().show("schedulesform");
    log_.clear();

    ScriptedDialogs dialogs;
    // The answer is queued before the press, because the press raises the question and doesn't
    // return until the question has been answered.
    if (scripted) dialogs.answer(Dialogs::Answer(answer));
    QTest::mouseClick(button(menu, "exitc"), Qt::LeftButton);
    QCOMPARE(dialogs.shown().size(), size_t(1));
    const auto& box = dialogs.shown().front();
    QCOMPARE(box.text, QStringLiteral("Are you sure you want to Quit?"));
    QCOMPARE(box.title, QStringLiteral("Quit?"));
    QCOMPARE(box.buttons, Dialogs::Buttons::OkCancel);
    // The second of the OK and Cancel buttons is the default, so Enter means Cancel. That is why
    // the Enter row expects no quit.
    QCOMPARE(box.defaultButton, 2);
    QCOMPARE(quits_, quits);
    QVERIFY(log_.isEmpty());  // no form's unload runs, whichever the answer
    QVERIFY(registry().isOpen("startup"));
    QVERIFY(registry().isOpen("ostform"));
}

void TestMainMenu::pressesWhileTheQuitQuestionIsUpAreRefused_data() {
    QTest::addColumn<QString>("pressed");  // a button, or a menu entry, while the box is up
    QTest::newRow("a form's button") << "menugroup";
    QTest::newRow("Exit again") << "exitc";
    QTest::newRow("Help") << "helpc";
    QTest::newRow("Repair Database") << "repairc";
}

void TestMainMenu::pressesWhileTheQuitQuestionIsUpAreRefused() {
    QFETCH(QString, pressed);
    setUp(true);
    Form* menu = showMainMenu();
    QVERIFY(menu);
    log_.clear();
    // Records requests for help, so that the Help row can show that none was made.
    test::HelpRecorder help;
    ScriptedDialogs dialogs;
    // Assistive technology reaches past the modal box: its press lands while the box waits.
    QObject* target = button(menu, pressed);
    // Three of the names need no more than this fallback allows: buttons are found first, and
    // entries such as "helpc" only here, as actions.
    if (!target) target = menu->findChild<QAction*>(pressed);
    // Arranged before Exit is pressed, because the press on the target has to land from inside the
    // wait for the first box.
    test::Assistive::pressDuringFirstBox(dialogs, target);
    // Cancel keeps the quit count at 0 for the question itself, so any other count would come from
    // the second press.
    dialogs.answer(Dialogs::Answer::Cancel);
    QTest::mouseClick(button(menu, "exitc"), Qt::LeftButton);
    // Takes the hook away, so that the ordinary press at the end of the test runs without it.
    dialogs.whileShown = nullptr;
    // A refused press must not be carried out late either, so the event loop runs for a while
    // before the checks.
    QTest::qWait(200);

    // Exactly one message: a second quit question or a question about repairing would lengthen
    // this list.
    QCOMPARE(dialogs.messages(), QStringList{"Are you sure you want to Quit?"});
    QVERIFY(log_.isEmpty());  // no form was loaded
    QVERIFY(help.asked().isEmpty());
    QCOMPARE(quits_, 0);
    QVERIFY(registry().isOpen(FormRegistry::mainMenuName()));
    // Once the box is answered the same press works as ever.
    QTest::mouseClick(button(menu, "menugroup"), Qt::LeftButton);
    QCOMPARE(loads("groupform"), 1);
}

// Supplies the QApplication that widgets need and runs the private slots. The moc file is included
// below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
