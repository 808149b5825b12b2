// On a small screen (1600×1000 at twice the scale: 800×500 points) no window opens larger than
// the screen's free area, and a window whose fixed layout does not fit scrolls: each button can
// be brought into view, by the keyboard too (Tab scrolls to the control it reaches).

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/HelpViewer.h"
#include "tests/app/EveryForm.h"
#include "tests/app/ProgramDriver.h"
#include "widgets/form/ScreenFit.h"

using namespace ostrel;
using test::ProgramDriver;

namespace {
// main() describes a small screen to Qt's offscreen platform, and the first test confirms the size
// that the window tests rely on. Those tests open the program's forms, the report preview and the
// help, and compare them with the screen's free area. Whether a button can be reached is judged by
// shownPart(), after scrolling the area that scrollingAncestor() finds or after moving there with
// Tab. One test calls ScreenFit directly with a rectangle of its own.
const QString kMenu = QStringLiteral("startup");

// The part of a control the window shows.
QRect shownPart(const QWidget* control, const QWidget* window) {
    // All rectangles are brought into the window's coordinates, so that they can be intersected.
    QRect part(control->mapTo(window, QPoint(0, 0)), control->size());
    // Each parent clips its children, a scroll area's viewport among them. A button 40 high with
    // its top at 480 in a viewport ending at 500 keeps a part 20 high; one scrolled right out
    // keeps an empty part.
    for (const QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
        part &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return part & window->rect();
}

// The nearest scroll area above the widget, which itself doesn't count; null when there is none.
QScrollArea* scrollingAncestor(const QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
    return nullptr;
}
}  // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT

private slots:
    void theScreenIsSmall();
    void everyWindowFitsAndScrolls_data();
    void everyWindowFitsAndScrolls();
    void tabBringsTheExitButtonIntoView();
    void aWindowThatFitsIsLeftAsItIs();
    void thePreviewFits();
    void theHelpFits();
};

void TestSmallScreen::theScreenIsSmall() {
    // Sizes are in points after scaling: 1600 / 2 = 800 and 1000 / 2 = 500. A failure here means
    // the screen set up in main() did not take effect.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(area.size(), QSize(800, 500));
}

void TestSmallScreen::everyWindowFitsAndScrolls_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("form");
    for (const test::FormOpener& f : test::everyForm()) QTest::newRow(f.form) << f.opener << f.form;
}

void TestSmallScreen::everyWindowFitsAndScrolls() {
    QFETCH(QString, opener);
    QFETCH(QString, form);
    ProgramDriver p;
    QVERIFY(p.start());
    // An empty opener stands for a form that is open as soon as the program has started.
    if (!opener.isEmpty()) QVERIFY(p.press(kMenu, opener));
    QWidget* f = p.form(form);
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Position counts as well as size: a window 700 wide at x = 150 would end at 850 and fail.
    QVERIFY2(area.contains(f->geometry()), qPrintable(QStringLiteral("%1×%2 at %3,%4")
                                                          .arg(f->width())
                                                          .arg(f->height())
                                                          .arg(f->x())
                                                          .arg(f->y())));
    QStringList outOfReach;
    for (QAbstractButton* button : f->findChildren<QAbstractButton*>()) {
        // Buttons on pages not shown, and those in a separate window owned by the form, are not
        // judged here.
        if (!button->isVisibleTo(f) || button->window() != f) continue;
        // Margins of 0 scroll just far enough. A button outside a scroll area must be in view
        // already.
        if (QScrollArea* area = scrollingAncestor(button)) area->ensureWidgetVisible(button, 0, 0);
        // The shown part is cut from the button's own rectangle, so equal sizes mean that nothing
        // is cut off.
        if (shownPart(button, f).size() != button->size()) outOfReach << button->objectName();
    }
    QVERIFY2(outOfReach.isEmpty(), qPrintable(QStringLiteral("%1 in %2×%3 (hint %4×%5)")
                                                  .arg(outOfReach.join(", "))
                                                  .arg(f->width())
                                                  .arg(f->height())
                                                  .arg(f->sizeHint().width())
                                                  .arg(f->sizeHint().height())));
}

void TestSmallScreen::tabBringsTheExitButtonIntoView() {
    ProgramDriver p;
    QWidget* menu = p.start();
    QVERIFY(menu);
    menu->activateWindow();
    // Focus, and so the Tab key, works only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(menu));
    auto* exit = p.child<QAbstractButton>(kMenu, "exitc");
    QVERIFY(exit);
    // Tab goes to whichever control has the focus, or to the menu while none has. The limit of 40
    // ends the loop if the button is never reached.
    for (int i = 0; i < 40 && QApplication::focusWidget() != exit; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : menu,
                        Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), exit);
    // Nothing here scrolls by hand, so a fully shown button proves that Tab did it.
    QCOMPARE(shownPart(exit, menu).size(), exit->size());
}

void TestSmallScreen::aWindowThatFitsIsLeftAsItIs() {
    QWidget window;
    window.resize(300, 200);
    auto* button = new QPushButton("OK", &window);
    button->setGeometry(10, 10, 80, 30);
    // fit() answers false when it changes nothing: the button keeps its parent and the window its
    // size.
    QVERIFY(!widgets::ScreenFit::fit(&window, QRect(0, 0, 800, 500)));
    QCOMPARE(button->parentWidget(), &window);
    QCOMPARE(window.size(), QSize(300, 200));
    // Too large: the controls move into a scroll area, keeping their places.
    window.resize(1000, 700);
    button->setGeometry(900, 600, 80, 30);
    QVERIFY(widgets::ScreenFit::fit(&window, QRect(0, 0, 800, 500)));
    QVERIFY(window.width() <= 800 && window.height() <= 500);
    // Three steps up from the button: the widget that holds the controls, the viewport, the scroll
    // area.
    QVERIFY(qobject_cast<QScrollArea*>(button->parentWidget()->parentWidget()->parentWidget()));
    // The place is relative to the holding widget, so it may lie beyond the window's 800×500.
    QCOMPARE(button->geometry(), QRect(900, 600, 80, 30));
}

void TestSmallScreen::thePreviewFits() {
    ProgramDriver p;
    QVERIFY(p.start());
    QVERIFY(p.press(kMenu, "menureports"));
    QVERIFY(p.press("reportsform", "report1"));
    QWidget* preview = nullptr;
    // The preview may become active only after some events, so the condition is tried again and
    // sets the pointer each time. It is recognised by its class name.
    QTRY_VERIFY((preview = QApplication::activeWindow()) &&
                preview->inherits("ostrel::reports::ReportPreview"));
    const QRect room =
        widgets::ScreenFit::room(QGuiApplication::primaryScreen()->availableGeometry());
    QVERIFY2(preview->width() <= room.width() && preview->height() <= room.height(),
             qPrintable(QStringLiteral("%1×%2").arg(preview->width()).arg(preview->height())));
    preview->close();
}

void TestSmallScreen::theHelpFits() {
    shell::HelpViewer::open(QStringLiteral(OSTREL_SOURCE_DIR "/help/ostrel.html"),
                            shell::HelpViewer::Contents);
    QWidget* help = shell::HelpViewer::current();
    QVERIFY(help);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(help->width() <= area.width() && help->height() <= area.height(),
             qPrintable(QStringLiteral("%1×%2").arg(help->width()).arg(help->height())));
    help->close();
}

// The small screen is set up before the application starts.
int main(int argc, char** argv) {
    // Lives until main() returns, so the description is there while the application runs, and is
    // removed afterwards.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    // dpr stays 1 because the doubling comes from QT_SCALE_FACTOR below.
    file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1600, "height": 1000,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing flushes the text to disk before the platform plugin reads it.
    file.close();
    // Both variables are read while QApplication is constructed, so they must be set above it;
    // QTEST_MAIN would leave no place for that.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
