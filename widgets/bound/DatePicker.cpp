#include "widgets/bound/DatePicker.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "store/base/ShortDate.h"
#include "store/records/DataControl.h"
#include "store/schema/Schema.h"
#include "widgets/bound/CalendarPopup.h"
#include "widgets/bound/SourceField.h"

#include "widgets/bound/LockedLook.h"

namespace ostrel::widgets {

DatePicker::DatePicker(const QString& name, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    setObjectName(name);
    LockedLook::apply(this);
    edit_->setObjectName(name + QStringLiteral("Text"));
    button_->setObjectName(name + QStringLiteral("Button"));
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(tr("Calendar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    setSizePolicy(edit_->sizePolicy());
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (!showing_) changed_ = true;
    });
    connect(button_, &QToolButton::clicked, this, &DatePicker::openCalendar);
    // A date the user typed is shown back as it was read; a stored value is left as it shows.
    connect(edit_, &QLineEdit::editingFinished, this, [this] {
        if (!edit_->isModified()) return;
        const QString shown = SourceField::understood(edit_->text(), store::FieldKind::Date);
        if (shown != edit_->text()) edit_->setText(shown);
    });
}

DatePicker::~DatePicker() {
    if (control_) control_->unbind(this);
}

void DatePicker::bindTo(store::DataControl* control, const QString& field) {
    if (control_) control_->unbind(this);
    control_ = control;
    field_ = field;
    if (!control_) return;
    control_->bind(this);
    connect(control_, &QObject::destroyed, this, [this] { control_ = nullptr; });
}

QString DatePicker::text() const {
    return edit_->text();
}

void DatePicker::setText(const QString& text) {
    edit_->setText(text);
    edit_->setCursorPosition(0);
    changed_ = true;
}

QDate DatePicker::date() const {
    return store::ShortDate::parse(edit_->text().trimmed());
}

void DatePicker::setDate(const QDate& date) {
    setText(date.isValid() ? store::ShortDate::format(date) : QString());
}

QString DatePicker::boundField() const {
    return field_;
}

QVariant DatePicker::boundValue() const {
    return SourceField::stored(edit_->text(), store::FieldKind::Date);
}

void DatePicker::showValue(const QVariant& value) {
    showing_ = true;
    // The same text is not laid out again (a move between rows often shows the same date).
    const QString shown = SourceField::shown(value, store::FieldKind::Date);
    if (edit_->text() != shown) edit_->setText(shown);
    edit_->setModified(false);
    edit_->setCursorPosition(0);
    showing_ = false;
    changed_ = false;
}

bool DatePicker::boundChanged() const {
    return changed_;
}

void DatePicker::openCalendar() {
    if (!isEnabled() || edit_->isReadOnly()) return;
    if (!popup_) {
        popup_ = new CalendarPopup(this);
        connect(popup_, &CalendarPopup::picked, this, [this](const QDate& picked) {
            setDate(picked);
            edit_->setFocus();
        });
    }
    popup_->popUp(this, date());
}

// The text box takes the picker's focus, so assistive technology names what has the focus by the
// text box: as it takes the focus it bears the picker's name (its label's text). A name given to
// the text box itself is left as it is.
void DatePicker::nameTextAfterPicker() {
    if (edit_->accessibleName() != textNameGiven_) return;
    QAccessibleInterface* picker = QAccessible::queryAccessibleInterface(this);
    const QString name = picker ? picker->text(QAccessible::Name) : QString();
    if (name == edit_->accessibleName()) return;
    edit_->setAccessibleName(name);
    textNameGiven_ = name;
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::FocusIn) nameTextAfterPicker();
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 ||
            (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            openCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ostrel::widgets
