#include "widgets/form/ReadOnlyLock.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "store/engine/Connection.h"
#include "store/records/DataControl.h"
#include "store/records/FieldBinding.h"

namespace ostrel::widgets {

namespace {

constexpr const char* LockedProperty = "ostrelReadOnly";
constexpr const char* WritesProperty = "ostrelWrites";
constexpr const char* KeeperName = "ostrelReadOnlyKeeper";

// The captions of the system's buttons that write to the register.
bool captionWrites(QString caption) {
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QChar(0x2026)))
        caption.chop(1);
    else if (caption.endsWith(QLatin1String("...")))
        caption.chop(3);
    static const QStringList writing = {QStringLiteral("Add"),
                                        QStringLiteral("Edit"),
                                        QStringLiteral("Delete"),
                                        QStringLiteral("Del"),
                                        QStringLiteral("Update"),
                                        QStringLiteral("Save"),
                                        QStringLiteral("Do Action"),
                                        QStringLiteral("Correct"),
                                        QStringLiteral("Add Point"),
                                        QStringLiteral("Remove Point"),
                                        QStringLiteral("Attach File"),
                                        QStringLiteral("Record"),
                                        QStringLiteral("Close the Review")};
    return writing.contains(caption.trimmed());
}

// Keeps the locked controls off: a form's own enabling (a state change, a row shown) turns them
// on again, and this turns them off once more before anything is drawn.
class Keeper : public QObject {
public:
    explicit Keeper(QWidget* window) : QObject(window) { setObjectName(KeeperName); }
    static Keeper* of(const QWidget* window) {
        return static_cast<Keeper*>(window->findChild<QObject*>(QString::fromLatin1(KeeperName),
                                                                Qt::FindDirectChildrenOnly));
    }

    void keepOff(QWidget* control) {
        control->setEnabled(false);
        // Says why, when the pointer rests on it.
        if (control->toolTip().isEmpty())
            control->setToolTip(QStringLiteral("This register is open read-only for you."));
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            auto* control = static_cast<QWidget*>(watched);
            if (!control->testAttribute(Qt::WA_ForceDisabled)) control->setEnabled(false);
        }
        return false;
    }
};

bool writes(QWidget* control) {
    if (control->property(WritesProperty).toBool()) return true;
    auto* button = qobject_cast<QAbstractButton*>(control);
    return button && captionWrites(button->text());
}

// Locks the controls of `top` and those inside it.
void lockTree(QWidget* top, Keeper* keeper, bool dialog) {
    QList<QWidget*> controls = top->findChildren<QWidget*>();
    controls.prepend(top);
    for (QWidget* control : controls) {
        if (writes(control)) {
            keeper->keepOff(control);
            continue;
        }
        // A bound field shows its record and takes no typing; a text box or memo keeps its
        // text selectable.
        if (dynamic_cast<store::FieldBinding*>(control)) {
            if (auto* line = qobject_cast<QLineEdit*>(control))
                line->setReadOnly(true);
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
                memo->setReadOnly(true);
            else
                keeper->keepOff(control);
            continue;
        }
        if (!dialog) continue;
        // A dialog's entries: no cell is edited, no text typed, and its OK stores nothing.
        if (auto* view = qobject_cast<QAbstractItemView*>(control))
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        else if (auto* line = qobject_cast<QLineEdit*>(control))
            line->setReadOnly(true);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->setReadOnly(true);
        else if (auto* text = qobject_cast<QTextEdit*>(control))
            text->setReadOnly(true);
        else if (qobject_cast<QComboBox*>(control))
            keeper->keepOff(control);
        else if (auto* box = qobject_cast<QDialogButtonBox*>(control))
            for (QAbstractButton* b : box->buttons()) {
                const QDialogButtonBox::ButtonRole role = box->buttonRole(b);
                if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::ApplyRole)
                    keeper->keepOff(b);
            }
    }
}

// What a locked window shows later is locked as it is shown: a page its form fills when first
// shown, and a dialog of the system opened from it (message boxes, file and print dialogs are
// left as they are).
class Follower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* shown = static_cast<QWidget*>(watched);
        QWidget* window = shown->window();
        if (shown != window) {
            if (ReadOnlyLock::isLocked(window))
                if (Keeper* keeper = Keeper::of(window))
                    lockTree(shown, keeper, qobject_cast<QDialog*>(window) != nullptr);
            return false;
        }
        auto* dialog = qobject_cast<QDialog*>(shown);
        if (!dialog || ReadOnlyLock::isLocked(dialog)) return false;
        if (!QByteArray(dialog->metaObject()->className()).startsWith("ostrel::")) return false;
        QWidget* from = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        if (from && ReadOnlyLock::isLocked(from)) ReadOnlyLock::apply(dialog);
        return false;
    }
};

void followLaterShowings() {
    static QPointer<Follower> follower;
    if (follower || !qApp) return;
    follower = new Follower(qApp);
    qApp->installEventFilter(follower);
}

}  // namespace

bool ReadOnlyLock::writable(const QWidget* window) {
    for (const auto* control : window->findChildren<store::DataControl*>())
        if (!control->writable()) return false;
    return true;
}

void ReadOnlyLock::follow(QWidget* window) {
    if (!writable(window)) apply(window);
}

void ReadOnlyLock::follow(QWidget* window, const store::Connection& db) {
    if (!db.writable()) apply(window);
}

bool ReadOnlyLock::isLocked(const QWidget* window) {
    return window->property(LockedProperty).toBool();
}

void ReadOnlyLock::markWrites(QWidget* control) {
    control->setProperty(WritesProperty, true);
}

void ReadOnlyLock::apply(QWidget* window) {
    if (isLocked(window)) return;
    window->setProperty(LockedProperty, true);
    followLaterShowings();
    lockTree(window, new Keeper(window), qobject_cast<QDialog*>(window) != nullptr);
}

}  // namespace ostrel::widgets
