#include <QApplication>

#include "actions/RegisterActionForms.h"
#include "items/RegisterItemForms.h"
#include "reference/RegisterReferenceForms.h"
#include "reports/RegisterReportForms.h"
#include "schedules/RegisterScheduleForms.h"
#include "shell/HelpViewer.h"
#include "shell/JetRegisterOffer.h"
#include "shell/ProgramIcon.h"
#include "shell/RegisterShellForms.h"
#include "widgets/FormRegistry.h"
#include "widgets/HelpInvoker.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel"));
    QApplication::setWindowIcon(ostrel::shell::ProgramIcon::icon());
    // Only the main menu's Exit ends the program: not the moment the main menu closes while
    // another form loads and no window is on the screen.
    QApplication::setQuitOnLastWindowClosed(false);

    auto& registry = ostrel::widgets::FormRegistry::instance();
    ostrel::shell::registerShellForms(registry);
    ostrel::reference::registerReferenceForms(registry);
    ostrel::items::registerItemForms(registry);
    ostrel::actions::registerActionForms(registry);
    ostrel::schedules::registerScheduleForms(registry);
    ostrel::reports::registerReportForms(registry);
    // Every form's Help goes to the shell's own viewer.
    ostrel::widgets::HelpInvoker::setViewer(&ostrel::shell::HelpViewer::open);
    // An old system's register beside the program can be brought in before anything opens it.
    ostrel::shell::JetRegisterOffer::run();
    registry.show(ostrel::widgets::FormRegistry::mainMenuName());
    return app.exec();
}
