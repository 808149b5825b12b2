#include "widgets/form/ScreenFit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace ostrel::widgets {

namespace {
// Before a window is first up its frame is unknown: allow for a usual title bar and border.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 36;

// The size the window's contents need: its layout's least size, or for controls placed at fixed
// places the size it was given.
QSize needed(QWidget* window) {
    QSize size = window->minimumSize();
    if (QLayout* layout = window->layout())
        size = size.expandedTo(layout->totalMinimumSize());
    else
        size = size.expandedTo(window->size()).expandedTo(window->sizeHint());
    return size;
}
}  // namespace

QRect ScreenFit::room(const QRect& area) {
    return QRect(area.left() + kFrameWidth / 2, area.top() + kFrameHeight - kFrameWidth / 2,
                 area.width() - kFrameWidth, area.height() - kFrameHeight);
}

bool ScreenFit::fit(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen && fit(window, screen->availableGeometry());
}

bool ScreenFit::fit(QWidget* window, const QRect& area) {
    const QRect free = room(area);
    const QSize need = needed(window);
    if (need.width() <= free.width() && need.height() <= free.height()) {
        // Its layout may shrink to the room (or scroll by itself): only its size is bounded.
        if (window->width() > free.width() || window->height() > free.height())
            window->resize(window->size().boundedTo(free.size()));
        return false;
    }
    if (window->findChild<QScrollArea*>(QStringLiteral("screenFit"), Qt::FindDirectChildrenOnly)) {
        window->resize(window->size().boundedTo(free.size()));
        return true;
    }
    // The contents move onto a canvas in a scroll area: the layout with the controls it holds,
    // or the controls placed at fixed places, as they lie.
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("screenFitCanvas"));
    const QSize contents = need;
    const bool laidOut = window->layout() != nullptr;
    if (laidOut) canvas->setLayout(window->layout());
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == canvas || widget->isWindow()) continue;
        const QRect place = widget->geometry();
        const bool hidden =
            widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
        widget->setParent(canvas);
        widget->setGeometry(place);
        if (!hidden) widget->show();
    }
    if (laidOut)
        canvas->setMinimumSize(contents);
    else
        canvas->setFixedSize(contents);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("screenFit"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to its controls, which it scrolls into view
    scroll->setWidgetResizable(laidOut);
    scroll->setWidget(canvas);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Room for the bar of the direction that scrolls, where the screen has it.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    QSize wanted = window->size().expandedTo(contents);
    if (contents.height() > free.height()) wanted.rwidth() = contents.width() + bar;
    if (contents.width() > free.width()) wanted.rheight() = contents.height() + bar;
    window->resize(wanted.boundedTo(free.size()));
    QRect place = window->geometry();
    place.moveTopLeft(QPoint(qBound(free.left(), place.left(), free.right() - place.width() + 1),
                             qBound(free.top(), place.top(), free.bottom() - place.height() + 1)));
    window->move(place.topLeft());
    return true;
}

}  // namespace ostrel::widgets
