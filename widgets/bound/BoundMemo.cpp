#include "widgets/bound/BoundMemo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include "store/records/DataControl.h"

#include "widgets/bound/LockedLook.h"

namespace ostrel::widgets {

BoundMemo::BoundMemo(const QString& name, QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(name);
    LockedLook::apply(this);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_) changed_ = true;
    });
}

BoundMemo::~BoundMemo() {
    if (control_) control_->unbind(this);
}

void BoundMemo::bindTo(store::DataControl* control, const QString& field, int maxLength) {
    if (control_) control_->unbind(this);
    control_ = control;
    field_ = field;
    maxLength_ = maxLength > 0 ? maxLength : 0;
    if (!control_) return;
    control_->bind(this);
    connect(control_, &QObject::destroyed, this, [this] { control_ = nullptr; });
}

void BoundMemo::setText(const QString& text) {
    setPlainText(text);
    changed_ = true;
}

QString BoundMemo::boundField() const {
    return field_;
}

QString BoundMemo::text() const {
    // The document's own characters, its paragraphs ended by line feeds (a plain text view of
    // it would make every no-break space a space, and every line separator a line feed).
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return raw;
}

QVariant BoundMemo::boundValue() const {
    // A field the user did not touch is written back exactly as it was read.
    if (!changed_) return shown_.isNull() || shown_.toString().isEmpty() ? QVariant() : shown_;
    const QString value = text();
    return value.isEmpty() ? QVariant() : QVariant(value);
}

void BoundMemo::showValue(const QVariant& value) {
    shown_ = value;
    showing_ = true;
    const QString shown = value.isNull() ? QString() : value.toString();
    // The same text with nothing to undo is not laid out again (a move between rows often shows
    // the same note, or none): the cursor goes back to its start, as a new text puts it.
    if (text() == shown && !document()->isUndoAvailable() && !document()->isRedoAvailable())
        moveCursor(QTextCursor::Start);
    else
        setPlainText(shown);
    showing_ = false;
    changed_ = false;
}

bool BoundMemo::boundChanged() const {
    return changed_;
}

int BoundMemo::room() const {
    if (maxLength_ <= 0) return -1;
    const QTextCursor cursor = textCursor();
    const int kept = toPlainText().size() - (cursor.selectionEnd() - cursor.selectionStart());
    return qMax(0, maxLength_ - kept);
}

void BoundMemo::keyPressEvent(QKeyEvent* event) {
    const int left = room();
    if (left < 0 || isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Enter and printable keys add characters; everything else (moves, deletions, shortcuts) is
    // left alone. A paste shortcut ends in insertFromMimeData, which clips.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if ((enter || (printable && plain)) && left < qMax<qsizetype>(1, typed.size())) {
        if (left > 0 && printable) insertPlainText(typed.left(left));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void BoundMemo::insertFromMimeData(const QMimeData* source) {
    const int left = room();
    if (left < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertPlainText(source->text().left(left));
}

void BoundMemo::inputMethodEvent(QInputMethodEvent* event) {
    const int left = room();
    if (left >= 0 && event->commitString().size() > left) {
        if (left > 0) insertPlainText(event->commitString().left(left));
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace ostrel::widgets
