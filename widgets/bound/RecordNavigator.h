#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace ostrel::store {
class DataControl;
}

namespace ostrel::widgets {

// The visible record navigator of a data control: first, previous, caption, next, last. The form
// sets its caption, and turns it off (setEnabled) and hides it as a widget; its buttons and keys
// move the control while it is on. Its object name is the control's name
// with "Navigator" after it; the buttons are named first, previous, next and last. While it is
// shown and enabled, Ctrl+Home, Ctrl+PgUp, Ctrl+PgDn and Ctrl+End move as its buttons do from
// any control of its window (in a text of several lines or a grid, Ctrl+Home and Ctrl+End stay
// the control's own).
class RecordNavigator : public QWidget {
    Q_OBJECT

public:
    RecordNavigator(store::DataControl* control, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString captionText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    store::DataControl* control_;
    QToolButton* first_;
    QToolButton* previous_;
    QLabel* caption_;
    QToolButton* next_;
    QToolButton* last_;
};

}  // namespace ostrel::widgets
