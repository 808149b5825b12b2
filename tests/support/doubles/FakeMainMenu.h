#pragma once

#include <QStringList>

namespace ostrel::widgets {
class FormRegistry;
}

namespace ostrel::test {

// A stand-in for the main menu, for tests of forms that close it and come back to it: registered
// as "startup", its load closes the given forms in order, as the real main menu's load does.
void registerFakeMainMenu(widgets::FormRegistry& registry, const QStringList& formsToClose);

}  // namespace ostrel::test
