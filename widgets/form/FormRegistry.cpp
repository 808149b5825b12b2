#include "widgets/form/FormRegistry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "widgets/form/Form.h"
#include "widgets/form/ScreenFit.h"
#include "widgets/seams/Handlers.h"
#include "widgets/seams/Pointer.h"

namespace ostrel::widgets {

namespace {
void centre(Form* form) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = form->frameGeometry().size();
    const QPoint topLeft(area.x() + (area.width() - size.width()) / 2,
                         area.y() + (area.height() - size.height()) / 2);
    if (form->pos() != topLeft) form->move(topLeft);
}

void place(Form* form) {
    // At its designed size (not the two thirds of the screen that adjusting the size allows),
    // but never larger than the screen: a form that does not fit scrolls.
    if (form->placement() == Form::Placement::Centred && form->sizeHint().isValid())
        form->resize(form->sizeHint().expandedTo(form->minimumSizeHint()));
    ScreenFit::fit(form);
    switch (form->placement()) {
        case Form::Placement::Maximised:
            form->showMaximized();
            return;
        case Form::Placement::Centred: {
            centre(form);
            form->show();
            // The window manager's frame is known only once the window is shown.
            centre(form);
            return;
        }
        case Form::Placement::AsDesigned:
            form->show();
            return;
    }
}
}  // namespace

FormRegistry& FormRegistry::instance() {
    static FormRegistry registry;
    return registry;
}

void FormRegistry::add(const QString& name, Factory factory) {
    factories_[name] = std::move(factory);
}

bool FormRegistry::has(const QString& name) const {
    return factories_.count(name) > 0;
}

Form* FormRegistry::form(const QString& name) const {
    auto it = open_.find(name);
    return it == open_.end() ? nullptr : it->second;
}

bool FormRegistry::isOpen(const QString& name) const {
    return form(name) != nullptr;
}

Form* FormRegistry::load(const QString& name) {
    if (Form* open = form(name)) return open;
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    Form* created = it->second();
    open_[name] = created;
    {
        // A press reaching the form while its load waits on a box is refused as a handler's is.
        Handlers::Busy busy;
        created->load();
    }
    return form(name);  // a form may have been closed again while it loaded
}

Form* FormRegistry::show(const QString& name) {
    if (Form* open = form(name)) {
        if (!open->isVisible()) place(open);
        open->raise();
        open->activateWindow();
        return open;
    }
    Form* loaded = load(name);
    if (!loaded) return nullptr;
    place(loaded);
    loaded->raise();
    loaded->activateWindow();
    return loaded;
}

void FormRegistry::close(const QString& name) {
    if (Form* open = form(name)) open->close();
}

void FormRegistry::returnToMainMenu() {
    Pointer::set(Pointer::Shape::Default);
    showMainMenu();
}

void FormRegistry::showMainMenu() {
    show(mainMenuName());
}

void FormRegistry::quit() {
    if (quitAction_) {
        quitAction_();
        return;
    }
    QCoreApplication::exit(0);
}

void FormRegistry::setQuitAction(std::function<void()> action) {
    quitAction_ = std::move(action);
}

void FormRegistry::closeAll() {
    while (!open_.empty()) {
        Form* f = open_.begin()->second;
        f->close();
        if (!open_.empty() && open_.begin()->second == f) {
            // A form that kept itself open goes all the same, its pending rows dropped.
            open_.erase(open_.begin());
            delete f;
        }
    }
}

void FormRegistry::clearFactories() {
    factories_.clear();
}

void FormRegistry::forget(Form* form) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->second == form) {
            open_.erase(it);
            return;
        }
    }
}

}  // namespace ostrel::widgets
