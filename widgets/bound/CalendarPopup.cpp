/*
 * Shows a calendar in a popup window next to an anchor widget and reports the chosen date through
 * the picked signal. A date chosen by mouse or keyboard hides the popup first, so receivers run
 * with it already closed. Escape hides it without a signal.
 */
#include "widgets/bound/CalendarPopup.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "store/base/Clock.h"
#include "store/base/ShortDate.h"

namespace ostrel::widgets {

CalendarPopup::CalendarPopup(QWidget* owner)
    : QWidget(owner, Qt::Popup), calendar_(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("calendar"));
    setAttribute(Qt::WA_WindowPropagation);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    calendar_->setMinimumDate(store::ShortDate::minimum());
    calendar_->setMaximumDate(store::ShortDate::maximum());
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate date) {
        hide();
        emit picked(date);
    });
    connect(calendar_, &QCalendarWidget::activated, this, [this](QDate date) {
        hide();
        emit picked(date);
    });
}

void CalendarPopup::popUp(QWidget* anchor, const QDate& date) {
    // With no valid date to start from, the calendar opens on today.
    calendar_->setSelectedDate(date.isValid() ? date : store::Clock::today());
    // The size must be settled before the placing below, which uses width and height.
    adjustSize();
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect room = screen->availableGeometry();
        // On a screen whose right edge is 1919, a popup 250 wide wanted at 1800 moves to 1669.
        if (at.x() + width() > room.right()) at.setX(qMax(room.left(), room.right() - width()));
        // Without room below, the popup's bottom edge goes to the anchor's top.
        if (at.y() + height() > room.bottom())
            at.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
    }
    move(at);
    show();
    calendar_->setFocus();
}

void CalendarPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace ostrel::widgets
