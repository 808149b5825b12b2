#pragma once

#include <QDate>
#include <QWidget>

#include "store/records/FieldBinding.h"

class QLineEdit;
class QToolButton;

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {

class CalendarPopup;

// A date picker bound to a date field: a text in the short date form (four-digit year), a
// button that drops down a calendar, dates from 100-01-01 to 9999-12-31, and it may be empty.
// The text shown can be read and set as text.
class DatePicker : public QWidget, public store::FieldBinding {
    Q_OBJECT

public:
    DatePicker(const QString& name, QWidget* parent = nullptr);
    ~DatePicker() override;

    void bindTo(store::DataControl* control, const QString& field);

    QString text() const;
    void setText(const QString& text);  // counts as a change
    QDate date() const;                 // invalid when empty or unreadable
    void setDate(const QDate& date);    // counts as a change; invalid empties it

    QString boundField() const override;
    QVariant boundValue() const override;
    void showValue(const QVariant& value) override;
    bool boundChanged() const override;

    QLineEdit* lineEdit() const { return edit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openCalendar();
    void nameTextAfterPicker();

    store::DataControl* control_ = nullptr;
    QString field_;
    QLineEdit* edit_;
    QToolButton* button_;
    CalendarPopup* popup_ = nullptr;  // made when first dropped down
    bool changed_ = false;
    bool showing_ = false;
    QString textNameGiven_;  // the name the text box was last given after the picker
};

}  // namespace ostrel::widgets
