#include "widgets/form/Form.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>

#include "store/engine/Connection.h"
#include "store/records/DataControl.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/form/ReadOnlyLock.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Handlers.h"
#include "widgets/seams/HelpInvoker.h"
#include "widgets/seams/WaitRepaint.h"

namespace ostrel::widgets {

Form::Form(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(name);
    // A data control's own messages (failures no form handler suppressed) go through the dialog
    // seam.
    static const bool ownMessageRouted = [] {
        store::DataControl::setOwnMessage([](const QString& text) { Dialogs::inform(text); });
        // A wait on a server keeps the windows painted.
        WaitRepaint::install();
        return true;
    }();
    Q_UNUSED(ownMessageRouted);
    // Every form is left through its own buttons: no close, minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// The button a form is left through: its Close, Quit or Exit.
QAbstractButton* Form::leaveButton() const {
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        const QString caption = button->text().remove(QLatin1Char('&'));
        if (caption == QLatin1String("Close") || caption == QLatin1String("Quit") ||
            caption == QLatin1String("Exit"))
            return button;
    }
    return nullptr;
}

void Form::closeEvent(QCloseEvent* event) {
    if (event->spontaneous()) {
        // The window manager's close (its close button, Alt+F4): the form is left as through its
        // own Close, Quit or Exit button, once this event is done; a button that is off or a
        // handler that is running refuses it, as it refuses a click.
        event->ignore();
        QMetaObject::invokeMethod(
            this,
            [this] {
                QAbstractButton* leave = leaveButton();
                if (leave && leave->isEnabled() && leave->isVisible()) leave->click();
            },
            Qt::QueuedConnection);
        return;
    }
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // The data controls close first (their Validate and the write of a changed row), then the
    // form's own unload handling runs.
    for (auto* control : findChildren<store::DataControl*>()) control->close();
    unload();
    FormRegistry::instance().forget(this);
    event->accept();
    // Not while its own code may still be on the stack: a handler waiting on a box, or a load.
    Handlers::afterwards([form = QPointer<Form>(this)] {
        if (form) form->deleteLater();
    });
}

namespace {

// While a form opens its data controls, one fault (a missing file, say) would give one box per
// control: only the first message is shown. Questions pass as they are.
class FirstMessageOnly : public Dialogs {
public:
    FirstMessageOnly(Dialogs& shown, bool told) : shown_(shown), told_(told) {}

    Answer message(const QString& text, const QString& title, Buttons buttons,
                   int defaultButton) override {
        if (buttons == Buttons::Ok) {
            if (told_) return Answer::Ok;
            told_ = true;
        }
        return shown_.message(text, title, buttons, defaultButton);
    }
    QString input(const QString& prompt, const QString& title,
                  const QString& defaultText) override {
        return shown_.input(prompt, title, defaultText);
    }

private:
    Dialogs& shown_;
    bool told_;
};

}  // namespace

// Added once the form has built its buttons, at its first showing.
void Form::addCommonKeys() {
    if (commonKeysAdded_) return;
    commonKeysAdded_ = true;
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    help->setObjectName(QStringLiteral("helpKey"));
    connect(help, &QShortcut::activated, this, [this] {
        if (helpTopic_.isEmpty())
            HelpInvoker::showTopic(QStringLiteral("contents"));
        else
            HelpInvoker::showTopic(helpTopic_);
    });
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->text().remove(QLatin1Char('&')) != QLatin1String("Find")) continue;
        auto* find = new QShortcut(QKeySequence::Find, this);
        find->setObjectName(QStringLiteral("findKey"));
        connect(find, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible()) button->click();
        });
        break;
    }
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The sessions on a server name the window the user works in.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        store::Connection::nameSessions(objectName());
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    store::Connection::nameSessions(objectName());
    addCommonKeys();
    Dialogs& before = Dialogs::current();
    FirstMessageOnly once(before, openingFaultShown_);
    openingFaultShown_ = false;
    Dialogs::install(&once);
    for (auto* control : findChildren<store::DataControl*>())
        if (opensWhenShown(*control)) control->openIfNeeded();
    Dialogs::install(&before);
    // A register that takes no writes from this user: nothing that writes is offered.
    ReadOnlyLock::follow(this);
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) store::Connection::forgetSessionForm(objectName());
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused push button, as Space does: a button outside a dialog lets the
    // key go by to its window.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && button &&
        button->isEnabled() && button->isVisible()) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace ostrel::widgets
