#include "widgets/bound/RecordNavigator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

#include "store/records/DataControl.h"
#include "widgets/bound/DataControls.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::widgets {

namespace {

// The navigator's arrow: a filled triangle pointing left or right, with a bar before it for the
// buttons that go to the first and the last record.
QIcon arrowIcon(bool pointsRight, bool withBar, const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const qreal tip = pointsRight ? (withBar ? 11.5 : 12.0) : (withBar ? 4.5 : 4.0);
    const qreal base = pointsRight ? tip - 6.0 : tip + 6.0;
    QPainterPath triangle;
    triangle.moveTo(base, 2.5);
    triangle.lineTo(tip, 8.0);
    triangle.lineTo(base, 13.5);
    triangle.closeSubpath();
    painter.drawPath(triangle);
    if (withBar) painter.drawRect(QRectF(pointsRight ? 12.0 : 2.0, 2.5, 2.0, 11.0));
    return QIcon(pixmap);
}

// A button's arrow in the palette's enabled and disabled colours. Every navigator of a run draws
// the same few, so each is drawn once.
QIcon buttonIcon(bool pointsRight, bool withBar, const QPalette& palette) {
    const QColor enabled = palette.color(QPalette::ButtonText);
    const QColor disabled = palette.color(QPalette::Disabled, QPalette::ButtonText);
    const QString key = QStringLiteral("%1%2 %3 %4")
                            .arg(int(pointsRight))
                            .arg(int(withBar))
                            .arg(enabled.rgba())
                            .arg(disabled.rgba());
    static auto* const drawn = new QHash<QString, QIcon>;
    auto found = drawn->constFind(key);
    if (found != drawn->constEnd()) return *found;
    QIcon icon = arrowIcon(pointsRight, withBar, enabled);
    icon.addPixmap(arrowIcon(pointsRight, withBar, disabled).pixmap(16, 16), QIcon::Disabled);
    drawn->insert(key, icon);
    return icon;
}

// The keys that move, wherever the focus is in the navigator's window.
struct MoveKey {
    Qt::Key key;
    store::DataControl::Action action;
};
constexpr MoveKey kMoveKeys[] = {
    {Qt::Key_Home, store::DataControl::MoveFirstAction},
    {Qt::Key_PageUp, store::DataControl::MovePreviousAction},
    {Qt::Key_PageDown, store::DataControl::MoveNextAction},
    {Qt::Key_End, store::DataControl::MoveLastAction},
};

QString keyText(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key).toString(QKeySequence::NativeText);
}

QToolButton* makeButton(const QString& name, const QString& tip, Qt::Key key, bool pointsRight,
                        bool withBar, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(QStringLiteral("%1 (%2)").arg(tip, keyText(key)));
    button->setFocusPolicy(Qt::TabFocus);  // reached by Tab, as every button is
    button->setIcon(buttonIcon(pointsRight, withBar, parent->palette()));
    button->setIconSize(QSize(16, 16));
    return button;
}

}  // namespace

RecordNavigator::RecordNavigator(store::DataControl* control, QWidget* parent)
    : QWidget(parent),
      control_(control),
      first_(
          makeButton(QStringLiteral("first"), tr("First record"), Qt::Key_Home, false, true, this)),
      previous_(makeButton(QStringLiteral("previous"), tr("Previous record"), Qt::Key_PageUp, false,
                           false, this)),
      caption_(new QLabel(this)),
      next_(makeButton(QStringLiteral("next"), tr("Next record"), Qt::Key_PageDown, true, false,
                       this)),
      last_(makeButton(QStringLiteral("last"), tr("Last record"), Qt::Key_End, true, true, this)) {
    setObjectName(control->objectName() + QStringLiteral("Navigator"));
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    caption_->setAutoFillBackground(true);
    caption_->setBackgroundRole(QPalette::Base);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    caption_->setMinimumWidth(40);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(first_);
    layout->addWidget(previous_);
    layout->addWidget(caption_, 1);
    layout->addWidget(next_);
    layout->addWidget(last_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // The buttons talk to the control only while it lives.
    const auto wire = [this](QToolButton* button, store::DataControl::Action action) {
        connect(button, &QToolButton::clicked, control_,
                [c = control_, action] { Handlers::run([c, action] { c->navigate(action); }); });
    };
    wire(first_, store::DataControl::MoveFirstAction);
    wire(previous_, store::DataControl::MovePreviousAction);
    wire(next_, store::DataControl::MoveNextAction);
    wire(last_, store::DataControl::MoveLastAction);
    // A navigator not yet placed in a window is never shown alone; one for a control its form
    // shows no navigator for starts hidden.
    if (DataControls::hidesNavigator(*control_))
        hide();
    else if (parentWidget())
        show();
    // The keys reach the focused control first; watching them on their way there lets them
    // move the record from any control of the window, as the buttons do.
    qApp->installEventFilter(this);
}

bool RecordNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
    if (target->window() != window() || !isVisible() || !isEnabled()) return false;
    // Only as the key reaches the focused control, not again on its way up to the window.
    QWidget* focused = window()->focusWidget();
    if (target != (focused ? focused : window())) return false;
    for (const MoveKey& k : kMoveKeys) {
        if (key->key() != k.key) continue;
        // A text of several lines and a grid keep Ctrl+Home and Ctrl+End for their own lines.
        const bool hasLines = qobject_cast<QPlainTextEdit*>(target) ||
                              qobject_cast<QTextEdit*>(target) ||
                              qobject_cast<QAbstractItemView*>(target);
        if (hasLines && (k.key == Qt::Key_Home || k.key == Qt::Key_End)) return false;
        control_->navigate(k.action);
        return true;
    }
    return false;
}

void RecordNavigator::setCaption(const QString& caption) {
    caption_->setText(caption);
    setAccessibleName(caption);  // the navigator is read out by what its caption shows
}

QString RecordNavigator::captionText() const {
    return caption_->text();
}

}  // namespace ostrel::widgets
