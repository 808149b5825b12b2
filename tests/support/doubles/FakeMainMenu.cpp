/*
 * Registers a form named startup whose load closes a given list of forms through the global
 * FormRegistry.
 */
#include "tests/support/doubles/FakeMainMenu.h"

#include "widgets/form/Form.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::test {

namespace {
class FakeMainMenuForm : public widgets::Form {
public:
    explicit FakeMainMenuForm(QStringList forms) : Form(QStringLiteral("startup")), forms_(forms) {}
    void load() override {
        for (const auto& name : forms_) widgets::FormRegistry::instance().close(name);
    }

private:
    QStringList forms_;
};
}  // namespace

void registerFakeMainMenu(widgets::FormRegistry& registry, const QStringList& formsToClose) {
    // The list is captured by value, so each form created later has it even when the caller's list
    // is gone.
    registry.add(QStringLiteral("startup"),
                 [formsToClose] { return new FakeMainMenuForm(formsToClose); });
}

}  // namespace ostrel::test
