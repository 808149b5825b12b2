#include "widgets/form/Form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

#include "store/records/DataControl.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Dialogs.h"
#include "widgets/seams/Handlers.h"

namespace ostrel::widgets {

Form::Form(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(name);
    // A data control's own messages (failures no form handler suppressed) go through the dialog
    // seam.
    static const bool ownMessageRouted = [] {
        store::DataControl::setOwnMessage([](const QString& text) { Dialogs::inform(text); });
        return true;
    }();
    Q_UNUSED(ownMessageRouted);
    // Every form is left through its own buttons: no close, minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void Form::closeEvent(QCloseEvent* event) {
    if (event->spontaneous()) {  // the window manager's close: forms close only through their
                                 // buttons
        event->ignore();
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

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    Dialogs& before = Dialogs::current();
    FirstMessageOnly once(before, openingFaultShown_);
    openingFaultShown_ = false;
    Dialogs::install(&once);
    for (auto* control : findChildren<store::DataControl*>())
        if (opensWhenShown(*control)) control->openIfNeeded();
    Dialogs::install(&before);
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
