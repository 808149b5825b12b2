#pragma once

// A stand-in for the forms the main menu opens: it records its load and unload in a shared log
// and behaves as the real form does towards the main menu (the ten forms close it while they
// load; ostform puts the pointer back to the arrow).

#include <QStringList>
#include <functional>

#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/Pointer.h"

namespace ostrel::test {

class StandInForm : public widgets::Form {
public:
    StandInForm(const QString& name, QStringList* log, bool closesMainMenu)
        : Form(name), log_(log), closesMainMenu_(closesMainMenu) {
        setWindowTitle(name);
        resize(300, 200);
    }

    void load() override {
        log_->append(QStringLiteral("load ") + objectName());
        if (onLoad) onLoad();
        if (closesMainMenu_)
            widgets::FormRegistry::instance().close(widgets::FormRegistry::mainMenuName());
        if (objectName() == QLatin1String("ostform"))
            widgets::Pointer::set(widgets::Pointer::Shape::Default);
    }

    static inline std::function<void()> onLoad;  // runs inside every stand-in's load

protected:
    void unload() override { log_->append(QStringLiteral("unload ") + objectName()); }

private:
    QStringList* log_;
    bool closesMainMenu_;
};

// The ten forms that close the main menu while they load.
inline QStringList formsClosingMainMenu() {
    return {"itemform",   "groupform",     "locationform", "departmentform", "statusform",
            "actionform", "operativeform", "periodform",   "methodsform",    "reportsform"};
}

// Registers a stand-in under each name; with realistic, the ten close the main menu on load.
inline void registerStandIns(widgets::FormRegistry& registry, const QStringList& names,
                             QStringList* log, bool realistic) {
    for (const auto& name : names) {
        const bool closes = realistic && formsClosingMainMenu().contains(name);
        registry.add(name, [=] { return new StandInForm(name, log, closes); });
    }
}

inline QStringList allFormNames() {
    return formsClosingMainMenu() + QStringList{"ostform", "schedulesform"};
}

}  // namespace ostrel::test
