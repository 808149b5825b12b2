// The loading notice behind Action Maintenance: its window, what it shows while ostform loads,
// and that it leaves ostform in front with the arrow pointer, whether or not ostform was open.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "shell/RegisterShellForms.h"
#include "tests/shell/StandInForm.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Pointer.h"

using namespace ostrel;
using widgets::Form;
using widgets::FormRegistry;
using widgets::Pointer;

namespace {
// What the splash looked like at the moment ostform began to load.
struct Seen {
    bool open = false;
    bool visible = false;
    bool exposed = false;
    Qt::WindowFlags flags;
    QRect frame;
    QRect panel;
    QRect image;
    QRect label;
    QString text;
    bool wordWrap = false;
    QFont font;
    QColor colour;
    bool imageShown = false;
    Pointer::Shape pointer = Pointer::Shape::Default;
    QImage picture;
};
}  // namespace

class TestSplash : public QObject {
    Q_OBJECT

    QStringList log_;
    Seen seen_;

    FormRegistry& registry() { return FormRegistry::instance(); }
    static void look(Seen& seen) {
        Form* splash = FormRegistry::instance().form("Splash");
        seen.open = splash != nullptr;
        if (!splash) return;
        seen.visible = splash->isVisible();
        seen.exposed = splash->windowHandle() && splash->windowHandle()->isExposed();
        seen.flags = splash->windowFlags();
        seen.frame = splash->frameGeometry();
        auto* panel = splash->findChild<QFrame*>("Panel3D1");
        auto* image = splash->findChild<QLabel*>("Image1");
        auto* label = splash->findChild<QLabel*>("Label1");
        if (!panel || !image || !label) return;
        seen.panel = panel->geometry();
        seen.image = image->geometry();
        seen.label = label->geometry();
        seen.imageShown = image->isVisible() && !image->pixmap().isNull();
        seen.text = label->text();
        seen.wordWrap = label->wordWrap();
        seen.font = label->font();
        seen.colour = label->palette().color(QPalette::WindowText);
        seen.pointer = Pointer::shape();
        seen.picture = splash->grab().toImage();
    }

private slots:
    void init() {
        registry().closeAll();
        registry().clearFactories();
        shell::registerShellForms(registry());
        test::registerStandIns(registry(), {"ostform", "itemform"}, &log_, true);
        log_.clear();
        seen_ = Seen();
        test::StandInForm::onLoad = [this] { look(seen_); };
        Pointer::set(Pointer::Shape::Default);
    }
    void cleanup() {
        test::StandInForm::onLoad = nullptr;
        registry().closeAll();
        QApplication::processEvents();
    }

    void standsInTheMiddleWhileOstformLoads();
    void leavesOstformInFrontWithTheArrow_data();
    void leavesOstformInFrontWithTheArrow();
};

void TestSplash::standsInTheMiddleWhileOstformLoads() {
    Form* menu = registry().show("startup");
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu->findChild<QPushButton*>("menuostrel"), Qt::LeftButton);
    QVERIFY(registry().isOpen("Splash"));  // shown by the click; it loads ostform once up
    QCOMPARE(Pointer::shape(), Pointer::Shape::Hourglass);
    QTRY_VERIFY(registry().isOpen("ostform"));

    QVERIFY(seen_.open);
    QVERIFY2(seen_.visible && seen_.exposed, "the splash is on the screen before ostform loads");
    QCOMPARE(seen_.pointer, Pointer::Shape::Hourglass);
    QVERIFY(seen_.flags & Qt::FramelessWindowHint);
    QVERIFY(!(seen_.flags & (Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // 2850 by 750 twips at the screen's logical resolution, in the middle of the screen.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size(qRound(2850 / 1440.0 * screen->logicalDotsPerInchX()),
                     qRound(750 / 1440.0 * screen->logicalDotsPerInchY()));
    QCOMPARE(seen_.frame.size(), size);
    const QRect area = screen->geometry();
    QCOMPARE(seen_.frame.left(), area.left() + (area.width() - size.width()) / 2);
    QCOMPARE(seen_.frame.top(), area.top() + (area.height() - size.height()) / 2);
    QCOMPARE(seen_.panel, QRect(QPoint(0, 0), size));

    QVERIFY(seen_.imageShown);
    QVERIFY2(seen_.image.right() < seen_.label.left(), "the icon at the left, the label beside");
    QVERIFY(QRect(QPoint(0, 0), size).contains(seen_.image));
    QVERIFY(QRect(QPoint(0, 0), size).contains(seen_.label));
    QCOMPARE(seen_.text, QStringLiteral("         Loading                Please Wait "));
    QVERIFY(seen_.wordWrap);
    QVERIFY(seen_.font.bold());
    QCOMPARE(seen_.font.styleHint(), QFont::Serif);
    QVERIFY(qAbs(seen_.font.pointSizeF() - 14) <= 1);
    QCOMPARE(seen_.colour, QColor(Qt::blue));

    // Painted: the label's blue stands on the panel.
    int blue = 0;
    for (int y = 0; y < seen_.picture.height(); ++y)
        for (int x = 0; x < seen_.picture.width(); ++x) {
            const QColor c = seen_.picture.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 100 && c.green() < 100) ++blue;
        }
    QVERIFY2(blue > 50, "the blue text is painted");

    QTRY_VERIFY(!registry().isOpen("Splash"));
}

void TestSplash::leavesOstformInFrontWithTheArrow_data() {
    QTest::addColumn<bool>("alreadyOpen");
    QTest::newRow("ostform not open") << false;
    QTest::newRow("ostform already open") << true;
}

void TestSplash::leavesOstformInFrontWithTheArrow() {
    QFETCH(bool, alreadyOpen);
    Form* menu = registry().show("startup");
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    if (alreadyOpen) {
        QVERIFY(registry().show("ostform"));
        log_.clear();
        menu->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), menu);
    }
    QPushButton* button = menu->findChild<QPushButton*>("menuostrel");
    for (int click = 0; click < 2; ++click) {  // every click makes the splash anew
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!registry().isOpen("Splash"));
        Form* ostform = registry().form("ostform");
        QVERIFY(ostform);
        QVERIFY(ostform->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), ostform);
        QCOMPARE(Pointer::shape(), Pointer::Shape::Default);
        QVERIFY(registry().isOpen("startup"));  // the main menu stays open behind
        QCOMPARE(log_, alreadyOpen ? QStringList() : QStringList({"load ostform"}));
        menu->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), menu);
    }
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
