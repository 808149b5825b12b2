#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "widgets/form/Form.h"

namespace ostrel::widgets {
class FormRegistry;
}

namespace ostrel::test {

// Opens the fake main menu and then one form through the registry, as the main menu's button
// does, and drives the form by the names of its controls.
class FormDriver {
public:
    using Registration = std::function<void(widgets::FormRegistry&)>;

    // menuCloses: the forms the fake main menu closes when it loads.
    FormDriver(const QString& name, const QStringList& menuCloses, const Registration& forms);
    ~FormDriver();

    FormDriver(const FormDriver&) = delete;
    FormDriver& operator=(const FormDriver&) = delete;

    template <typename T = QWidget>
    T* child(const QString& name) const {
        return form ? form->findChild<T*>(name) : nullptr;
    }

    // What a field shows: a text box, a memo, a lookup combo or a date picker.
    QString text(const QString& field = QStringLiteral("txtFields(0)")) const;

    // A mouse click on the button of that name.
    void click(const QString& button) const;

    // The buttons of the navigator of datPrimaryRS: first, previous, next, last.
    void navigate(const QString& button) const;

    widgets::Form* form = nullptr;
};

}  // namespace ostrel::test
