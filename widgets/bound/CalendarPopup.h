#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;

namespace ostrel::widgets {

// The calendar that a date picker drops down: a pop-up window under the picker, dates from
// 100-01-01 to 9999-12-31. Clicking or pressing Enter on a day picks it and closes the pop-up;
// Escape or a click elsewhere closes it without a pick.
class CalendarPopup : public QWidget {
    Q_OBJECT

public:
    explicit CalendarPopup(QWidget* owner);

    // Shows the pop-up below `anchor`, on `date` (today's date when invalid).
    void popUp(QWidget* anchor, const QDate& date);
    QCalendarWidget* calendar() const { return calendar_; }

signals:
    void picked(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCalendarWidget* calendar_;
};

}  // namespace ostrel::widgets
