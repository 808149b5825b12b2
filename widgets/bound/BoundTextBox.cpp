#include "widgets/bound/BoundTextBox.h"

#include "store/records/DataControl.h"
#include "widgets/bound/SourceField.h"

#include "widgets/bound/LockedLook.h"

namespace ostrel::widgets {

BoundTextBox::BoundTextBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    LockedLook::apply(this);
    // Typing and setting the text from code both count as a change; showing a row does not.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!showing_) changed_ = true;
    });
    // A date the user typed is shown back as it was read; a stored value is left as it shows.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (!isModified()) return;
        const QString shown = SourceField::understood(text(), kind());
        if (shown != text()) setText(shown);
    });
}

BoundTextBox::~BoundTextBox() {
    if (control_) control_->unbind(this);
}

void BoundTextBox::bindTo(store::DataControl* control, const QString& field, int maxLength) {
    if (control_) control_->unbind(this);
    control_ = control;
    field_ = field;
    if (maxLength > 0) setMaxLength(maxLength);
    if (!control_) return;
    control_->bind(this);
    connect(control_, &QObject::destroyed, this, [this] { control_ = nullptr; });
}

QString BoundTextBox::boundField() const {
    return field_;
}

QVariant BoundTextBox::boundValue() const {
    return SourceField::stored(text(), kind());
}

void BoundTextBox::showValue(const QVariant& value) {
    showing_ = true;
    // The same text is not laid out again (a move between rows often shows the same value).
    const QString shown = SourceField::shown(value, kind());
    if (text() != shown) setText(shown);
    setModified(false);
    setCursorPosition(0);
    showing_ = false;
    changed_ = false;
}

bool BoundTextBox::boundChanged() const {
    return changed_;
}

store::FieldKind BoundTextBox::kind() const {
    return control_ ? SourceField::kind(*control_, field_) : store::FieldKind::Text;
}

}  // namespace ostrel::widgets
