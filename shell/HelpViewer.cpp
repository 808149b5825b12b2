/*
 * Shows an HTML help file in a single top-level window, made on demand and deleted when closed.
 * The two static entry points handed to the help invoker both end in openTopic, which notes the
 * window to sit beside, loads the page through display, places the viewer if it is new and brings
 * it to the front. They share instance_, a guarded pointer that turns null when the window is
 * deleted, so the next request builds a fresh one.
 */
#include "shell/HelpViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/startup/ProgramIcon.h"
#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/HelpInvoker.h"

namespace ostrel::shell {

QPointer<HelpViewer> HelpViewer::instance_;

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ostrel Help"));
    setWindowIcon(ProgramIcon::icon());

    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    contents->setObjectName(QStringLiteral("contents"));
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    back->setObjectName(QStringLiteral("back"));
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    forward->setObjectName(QStringLiteral("forward"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    browser_->setOpenExternalLinks(false);
    // The topics wrap to the window; tables overhang it by their border at most.
    browser_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    // There is no history yet, so both start disabled; the browser's signals switch them from then
    // on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] {
        // A bare fragment is resolved against the page shown, so this jumps within the current
        // file; after a failed lookup there is no page to jump in.
        if (found_) browser_->setSource(QUrl(QStringLiteral("#contents")));
    });
    resize(620, 720);
}

HelpViewer* HelpViewer::current() {
    return instance_.data();
}

void HelpViewer::install() {
    widgets::HelpInvoker::setViewer(&HelpViewer::open);
    widgets::HelpInvoker::setTopicViewer(&HelpViewer::openTopic);
}

void HelpViewer::open(const QString& helpFile, int command) {
    openTopic(helpFile, command == Contents ? QStringLiteral("contents") : QString());
}

void HelpViewer::openTopic(const QString& helpFile, const QString& topic) {
    // Read before the viewer is made and activated, as afterwards the active window could be the
    // viewer itself.
    QWidget* asking = QApplication::activeWindow();
    if (!asking || asking == instance_) {  // no window has the focus: go beside the main menu
        asking = widgets::FormRegistry::instance().form(widgets::FormRegistry::mainMenuName());
        if (asking && !asking->isVisible()) asking = nullptr;
    }
    // Only a new window is placed; one already open stays where the user has put it.
    const bool fresh = !instance_;
    if (fresh) instance_ = new HelpViewer;
    instance_->display(helpFile, topic);
    if (fresh) instance_->placeBeside(asking);
    instance_->show();
    instance_->raise();
    instance_->activateWindow();
}

void HelpViewer::display(const QString& helpFile, const QString& topic) {
    helpFile_ = helpFile;
    found_ = QFileInfo(helpFile).isFile();
    if (!found_) {
        // With the history gone, Back and Forward go dead rather than lead to pages of a file
        // shown earlier.
        browser_->clearHistory();
        browser_->setHtml(QStringLiteral("<h2>Help file not found</h2><p>The help file "
                                         "<b>%1</b> can't be found.</p>")
                              .arg(helpFile.toHtmlEscaped()));
        return;
    }
    // The topic is set as a fragment after the path has become a URL, so a # in the file's name
    // stays part of the path.
    QUrl url = QUrl::fromLocalFile(helpFile);
    if (!topic.isEmpty()) url.setFragment(topic);
    // The file's name doesn't say what it holds; it is always HTML.
    browser_->setSource(url, QTextDocument::HtmlResource);
}

// Reckons with the outer frame, title bar and border included; the margins come off again at the
// end because resize takes the inner size while move takes the frame's corner.
void HelpViewer::placeBeside(QWidget* window) {
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Before the window is first up its frame is unknown: allow for a usual title bar and border.
    QSize margins = frameGeometry().size() - size();
    if (margins.isNull()) margins = QSize(8, 36);
    QRect frame(QPoint(), size() + margins);
    // The screen's top right corner, which stands when there is no window to sit beside.
    frame.moveTopLeft({area.left() + area.width() - frame.width(), area.top()});
    if (window) {
        // On the side with more room; narrowed to fit there if need be, but kept readable.
        const QRect beside = window->frameGeometry();
        const int roomRight = area.right() - beside.right();
        const int roomLeft = beside.left() - area.left();
        const int room = qMax(roomRight, roomLeft);
        // On a screen 1920 wide with the window from x 600 to 1399, 520 is free on the right and
        // 600 on the left: the frame of 628 (620 and a margin of 8) narrows to 600 and goes to x
        // 0. With less than kNarrowest free it keeps its width and overlaps the window instead.
        if (room < frame.width() && room >= kNarrowest) frame.setWidth(room);
        if (roomRight >= roomLeft)
            frame.moveTopLeft({qMin(beside.right() + 1, area.left() + area.width() - frame.width()),
                               beside.top()});
        else
            frame.moveTopLeft({qMax(beside.left() - frame.width(), area.left()), beside.top()});
    }
    // Never larger than the screen.
    frame.setSize(frame.size().boundedTo(area.size()));
    if (frame.right() > area.right()) frame.moveRight(area.right());
    // The size is bounded by now, so pulling the bottom edge up can't push the top edge off the
    // screen.
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    resize(frame.size() - margins);
    move(frame.topLeft());
}

}  // namespace ostrel::shell
