/*
 * Gives the form registry the factories for the main menu and the splash form, and passes the help
 * viewer's installation on to HelpViewer.
 */
#include "shell/RegisterShellForms.h"

#include "shell/HelpViewer.h"
#include "shell/MainMenu.h"
#include "shell/startup/Splash.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::shell {

void registerShellForms(widgets::FormRegistry& registry) {
    // Only a factory is handed over; the window is made when it is called.
    registry.add(widgets::FormRegistry::mainMenuName(), [] {
        auto* menu = new MainMenu;
        menu->setHelpTopic(QStringLiteral("mainmenu"));  // F1's topic in the help file
        return menu;
    });
    registry.add(QStringLiteral("Splash"), [] { return new Splash; });
}

void installHelpViewer() {
    HelpViewer::install();
}

}  // namespace ostrel::shell
