#pragma once

#include <QDate>
#include <vector>

#include "calendar/MonthDays.h"
#include "store/reminders/DueAction.h"
#include "widgets/form/Form.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace ostrel::calendar {

// The month at a glance: the days of a month as a grid of weeks, each day listing the actions
// that fall due on it (the overdue ones in the overdue list's red). Page Up and Page Down (or
// the buttons) move a month back and on, Home to this month; a double-click, or Enter, on an
// action opens the action form on it.
class MonthViewForm : public widgets::Form {
    Q_OBJECT

public:
    explicit MonthViewForm(QWidget* parent = nullptr);

    static QString formName() { return QStringLiteral("monthview"); }

    void load() override;
    Placement placement() const override { return Placement::Maximised; }

    QDate month() const { return days_.month(); }
    void showMonth(const QDate& anyDay);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openAction(QListWidgetItem* item);
    void fill(const std::vector<store::DueAction>& actions);

    MonthDays days_;
    QLabel* caption_;
    std::vector<QLabel*> dayNumbers_;
    std::vector<QListWidget*> dayLists_;
};

}  // namespace ostrel::calendar
