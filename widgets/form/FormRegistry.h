#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace ostrel::widgets {

class Form;

// The one place that knows every form by name. Forms never reach one another; they ask the
// registry to show or close a form by its name.
class FormRegistry {
public:
    using Factory = std::function<Form*()>;

    static FormRegistry& instance();

    void add(const QString& name, Factory factory);
    bool has(const QString& name) const;

    // Loads (factory, load()) and shows the form modeless, placed as it asks; an open form is
    // brought to the front instead. Returns the form, or nullptr for an unknown name.
    Form* show(const QString& name);
    // Creates and loads without showing (the splash shows ostform itself); an open form is
    // returned as it is.
    Form* load(const QString& name);
    void close(const QString& name);  // runs the form's unload; nothing when not open
    bool isOpen(const QString& name) const;
    Form* form(const QString& name) const;

    // Return to the main menu: the pointer to the default arrow, then the main menu shown anew.
    void returnToMainMenu();
    // The same without resetting the pointer (the reports form's Quit).
    void showMainMenu();

    // Ends the program at once: no form's unload runs. Tests replace the action.
    void quit();
    void setQuitAction(std::function<void()> action);

    // Closes every form without unload side effects on the registry (tests between cases).
    void closeAll();
    void clearFactories();

    static QString mainMenuName() { return QStringLiteral("startup"); }

private:
    friend class Form;
    void forget(Form* form);

    std::map<QString, Factory> factories_;
    std::map<QString, Form*> open_;
    std::function<void()> quitAction_;
};

}  // namespace ostrel::widgets
