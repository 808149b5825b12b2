/*
 * Puts up a small frameless notice, loads another form while it stands there, and takes the notice
 * away again. The constructor builds the panel, icon and text at a fixed size, and load() centres
 * the window and stretches the panel over it. The first show queues activate(), which gives the
 * notice time to reach the screen, has the form registry load and show ostform, and then closes
 * the splash even if that load failed.
 */
#include "shell/startup/Splash.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "shell/startup/ProgramIcon.h"
#include "shell/startup/SplashObjectNames.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/form/ReadableColours.h"
#include "widgets/seams/Pointer.h"

namespace ostrel::shell {

namespace {
constexpr int kWidthTwips = 2850;
constexpr int kHeightTwips = 750;
constexpr int kTwipsPerInch = 1440;

// A twip is 1/1440 inch: at 96 dpi, 2850 twips give 190 pixels and 750 twips give 50.
int toPixels(int twips, qreal dpi) {
    return qRound(twips * dpi / kTwipsPerInch);
}

QScreen* primaryScreen() {
    return QGuiApplication::primaryScreen();
}

// Lets pending window events run; a window the system has not put on the screen yet is given a
// moment to get there, so that it is painted before the long load that follows.
void letEventsRun(QWidget* window) {
    QCoreApplication::processEvents();
    QWindow* handle = window->windowHandle();
    QElapsedTimer waited;
    waited.start();
    // Ends at the first exposure or after about 500 ms, so a window that the system does not
    // expose can't hold up the load. Without a native window there is nothing to wait for.
    while (handle && !handle->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (window->isVisible()) window->repaint();
    QCoreApplication::processEvents();
}
}  // namespace

QSize Splash::designedSize() {
    const qreal dpiX = primaryScreen() ? primaryScreen()->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = primaryScreen() ? primaryScreen()->logicalDotsPerInchY() : 96.0;
    return {toPixels(kWidthTwips, dpiX), toPixels(kHeightTwips, dpiY)};
}

Splash::Splash() : Form(QStringLiteral("Splash")) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(designedSize());

    panel_ = new QFrame(this);
    panel_->setObjectName(QLatin1String(SplashObjectNames::Panel));
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Raised);
    panel_->setLineWidth(2);

    const int h = height();
    // On a form lower than 40 pixels the icon shrinks, which keeps 4 pixels free above and below
    // it.
    const int iconSize = qMin(32, h - 8);
    auto* image = new QLabel(panel_);
    image->setObjectName(QLatin1String(SplashObjectNames::Icon));
    image->setPixmap(ProgramIcon::pixmap(iconSize));
    image->setGeometry(6, (h - iconSize) / 2, iconSize, iconSize);

    auto* notice = new QLabel(panel_);
    notice->setObjectName(QLatin1String(SplashObjectNames::Notice));
    notice->setTextFormat(Qt::PlainText);
    notice->setText(QStringLiteral("         Loading                Please Wait "));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Nimbus Roman"),
                      QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSize(14);
    font.setBold(true);
    notice->setFont(font);
    QPalette palette = notice->palette();
    palette.setColor(QPalette::WindowText, widgets::ReadableColours::textOn(
                                               palette.color(QPalette::Window), QColor(0, 0, 255)));
    notice->setPalette(palette);
    // With a 32 pixel icon the text starts at 44; on a form of 190 by 50 it gets 142 by 46 pixels.
    const int left = 6 + iconSize + 6;
    notice->setGeometry(left, 2, width() - left - 4, h - 4);
}

void Splash::load() {
    if (QScreen* s = primaryScreen()) {
        const QRect area = s->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    panel_->setGeometry(0, 0, width(), height());
    QCoreApplication::processEvents();
}

void Splash::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // A later show of the same splash must not load the form a second time.
    if (activated_) return;
    activated_ = true;
    // The rest runs once the splash is up: after this show has been handled.
    QTimer::singleShot(0, this, &Splash::activate);
}

void Splash::activate() {
    using widgets::Pointer;
    auto& registry = widgets::FormRegistry::instance();
    const QString ostform = QStringLiteral("ostform");

    letEventsRun(this);
    // Asked before the load, because afterwards a form just loaded can't be told from one that was
    // open already.
    const bool wasOpen = registry.isOpen(ostform);
    if (registry.load(ostform)) {  // its load puts the pointer back to the arrow
        registry.show(ostform);
        if (wasOpen) Pointer::set(Pointer::Shape::Default);
    } else {
        Pointer::set(Pointer::Shape::Default);  // nothing came of it; the pointer must not hang
    }
    QCoreApplication::processEvents();
    close();
}

}  // namespace ostrel::shell
