#include "widgets/bound/LookupCombo.h"

#include <QApplication>
#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include "store/base/EngineError.h"
#include "store/records/DataControl.h"
#include "widgets/bound/LockedLook.h"
#include "widgets/bound/LookupComboAccessible.h"

namespace ostrel::widgets {

LookupCombo::LookupCombo(const QString& name, QWidget* parent) : QComboBox(parent) {
    setObjectName(name);
    LockedLook::apply(this);
    LookupComboAccessible::install();
    // Always an editable box: choose-only makes its line read-only, so that a stored value that
    // is not in the list can still be shown as it is. The box gets its line directly: making it
    // editable would also build a completer for each box only to drop it, which a window of many
    // boxes pays for on opening. The box never completes: its line is lent a completer while the
    // box takes it over, then has none.
    auto* line = new QLineEdit(this);
    line->setCompleter(passingCompleter());
    setLineEdit(line);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    // The drop-down list, its view and its model are made when the list is first needed: a
    // window of many boxes shows none of them on opening. The box's size does not follow its
    // list (see sizeHint), so no size policy has to be set here, which would make the view.
    line->installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!showing_) changed_ = true;
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!showing_) changed_ = true;
    });
}

// One completer, owned by no box, lent to each new line while the box takes it over.
QCompleter* LookupCombo::passingCompleter() {
    static QCompleter* const completer = new QCompleter;
    return completer;
}

LookupCombo::~LookupCombo() {
    if (control_) control_->unbind(this);
}

void LookupCombo::bindTo(store::DataControl* control, const QString& field) {
    if (control_) control_->unbind(this);
    control_ = control;
    field_ = field;
    if (!control_) return;
    control_->bind(this);
    connect(control_, &QObject::destroyed, this, [this] { control_ = nullptr; });
}

void LookupCombo::setListSource(store::DataControl* list, const QString& listField) {
    if (list_) disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    listField_ = listField;
    listFilled_ = false;
    if (!list_) return;
    connect(list_, &store::DataControl::rowsChanged, this, [this] { listFilled_ = false; });
    connect(list_, &store::DataControl::rowWrittenElsewhere, this, [this] { listFilled_ = false; });
    connect(list_, &QObject::destroyed, this, [this] {
        list_ = nullptr;
        listFilled_ = false;
    });
}

void LookupCombo::setTypingAllowed(bool allowed) {
    typingAllowed_ = allowed;
    lineEdit()->setReadOnly(!allowed);
}

QString LookupCombo::text() const {
    return currentText();
}

void LookupCombo::setText(const QString& text) {
    showText(text);
    changed_ = true;
}

QString LookupCombo::boundField() const {
    return field_;
}

QVariant LookupCombo::boundValue() const {
    const QString shown = currentText();
    return shown.isEmpty() ? QVariant() : QVariant(shown);
}

void LookupCombo::showValue(const QVariant& value) {
    const bool wasShowing = showing_;
    showing_ = true;
    showText(value.isNull() ? QString() : value.toString());
    showing_ = wasShowing;
    changed_ = false;
}

bool LookupCombo::boundChanged() const {
    return changed_;
}

void LookupCombo::showPopup() {
    if (!listFilled_) fillList();
    if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
    QComboBox::showPopup();
}

// Room for MinimumLength characters and an icon, whatever the list holds: the list can hold every
// item of the register, and is not read until it is dropped down.
QSize LookupCombo::sizeHint() const {
    const QFontMetrics& metrics = fontMetrics();
    const QSize icon = iconSize();
    QSize size(MinimumLength * metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
               qMax(qMax(qCeil(QFontMetricsF(metrics).height()), 14) + 2, icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
}

QSize LookupCombo::minimumSizeHint() const {
    return sizeHint();
}

void LookupCombo::showText(const QString& text) {
    showText(text, listedPosition(text));
}

void LookupCombo::showText(const QString& text, int index) {
    // Choosing "no item" again would first empty the line (the box shows the chosen item's
    // text) and lay it out, only for the text to be set and laid out once more.
    if (index >= 0 || index != currentIndex()) setCurrentIndex(index);
    // The same text is not laid out again (a move between rows often shows the same value).
    if (currentText() != text) setEditText(text);
    lineEdit()->setModified(false);
    lineEdit()->setCursorPosition(0);
}

void LookupCombo::placeListed() {
    places_.reserve(listed_.size());
    // From the last up, so that of equal values the first place is the one kept.
    for (qsizetype i = listed_.size() - 1; i >= 0; --i) places_.insert(listed_.at(i), int(i));
}

int LookupCombo::listedPosition(const QString& text) {
    if (listed_.isEmpty()) return -1;
    if (places_.isEmpty()) placeListed();
    return places_.value(text, -1);
}

void LookupCombo::fillList() {
    if (!list_) return;
    QStringList values;
    try {
        list_->openIfNeeded();
        if (!list_->isOpen()) return;
        // Only the listed field, in one read: the list can hold every item of the register.
        values = list_->columnTexts(listField_);
    } catch (const store::EngineError&) {
        // A list that cannot be read stays as it was; the box still shows and writes its text.
        return;
    }
    // Refilling keeps what the box shows and whether it counts as changed.
    const QString shown = currentText();
    const bool wasShowing = showing_;
    showing_ = true;
    listed_ = values;
    places_.clear();
    if (!listModel_) {
        listModel_ = new QStringListModel(values, this);
        setModel(listModel_);
    } else {
        listModel_->setStringList(values);
    }
    showText(shown, int(values.indexOf(shown)));
    showing_ = wasShowing;
    listFilled_ = true;
}

bool LookupCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && !typingAllowed_ && isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A choose-only box drops its list wherever it is clicked.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                showPopup();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            if (chooseByKey(static_cast<QKeyEvent*>(event))) return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// The box has the focus (its line hands it over), so a user's keys come here, and the box would
// pass them on to its line without the line's event filter seeing them.
void LookupCombo::keyPressEvent(QKeyEvent* event) {
    if (!typingAllowed_ && isEnabled() && chooseByKey(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool LookupCombo::chooseByKey(QKeyEvent* event) {
    // In a choose-only box keys typed in quick succession pick the listed value that begins with
    // them, as a list picks by what is typed: "Cal" picks "Calibration". A single letter, or one
    // letter typed again and again, steps to the next value that begins with it.
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (!listFilled_) fillList();
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    sinceTyped_.start();
    typed_ += typed;
    const bool oneLetter = typed_.count(typed_.at(0)) == typed_.size();
    int row = oneLetter ? -1 : rowBeginningWith(typed_, 0);
    if (row < 0) {
        if (!oneLetter) typed_ = typed;
        row = rowBeginningWith(typed_.left(1), 1);
    }
    if (row >= 0) {
        setCurrentIndex(row);
        lineEdit()->setCursorPosition(0);
    }
    return true;
}

// The first listed value from `from` rows after the current one (round the end) that begins
// with the prefix; -1 for none.
int LookupCombo::rowBeginningWith(const QString& prefix, int from) const {
    const int n = count();
    for (int step = from; step < n + from; ++step) {
        const int row = (currentIndex() + step + n) % n;
        if (itemText(row).startsWith(prefix, Qt::CaseInsensitive)) return row;
    }
    return -1;
}

}  // namespace ostrel::widgets
