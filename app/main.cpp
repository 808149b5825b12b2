#include <QApplication>
#include <cstdio>

#include "actions/RegisterActionForms.h"
#include "audit/ChangesDialog.h"
#include "calendar/RegisterCalendarForms.h"
#include "items/RegisterItemForms.h"
#include "reference/RegisterReferenceForms.h"
#include "reports/RegisterReportForms.h"
#include "schedules/RegisterScheduleForms.h"
#include "shell/HelpViewer.h"
#include "shell/RegisterShellForms.h"
#include "shell/register/JetRegisterOffer.h"
#include "shell/register/LayoutUpgradeStep.h"
#include "shell/register/NewRegisterOffer.h"
#include "shell/startup/CommandLine.h"
#include "shell/startup/InstallCheck.h"
#include "shell/startup/ProgramIcon.h"
#include "store/files/ProgramFolder.h"
#include "traceability/RegisterTraceabilityForms.h"
#include "widgets/form/FormRegistry.h"
#include "widgets/seams/HelpInvoker.h"

int main(int argc, char** argv) {
    // --help and --version print without a display.
    if (const auto status = ostrel::shell::CommandLine::answerWithoutDisplay(argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel"));
    QApplication::setWindowIcon(ostrel::shell::ProgramIcon::icon());
    const auto line = ostrel::shell::CommandLine::parse(QApplication::arguments());
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(line.error));
        return 2;
    }
    ostrel::store::ProgramFolder::setRegister(line.registerFile);
    // Only the main menu's Exit ends the program: not the moment the main menu closes while
    // another form loads and no window is on the screen.
    QApplication::setQuitOnLastWindowClosed(false);

    auto& registry = ostrel::widgets::FormRegistry::instance();
    ostrel::shell::registerShellForms(registry);
    ostrel::reference::registerReferenceForms(registry);
    ostrel::items::registerItemForms(registry);
    ostrel::audit::registerAuditViews();
    ostrel::actions::registerActionForms(registry);
    ostrel::schedules::registerScheduleForms(registry);
    ostrel::calendar::registerCalendarForms(registry);
    ostrel::reports::registerReportForms(registry);
    ostrel::traceability::registerTraceabilityForms(registry);
    // Every form's Help goes to the shell's own viewer.
    ostrel::widgets::HelpInvoker::setViewer(&ostrel::shell::HelpViewer::open);
    if (line.check) {
        const auto outcome = ostrel::shell::InstallCheck::run();
        std::fputs(qUtf8Printable(outcome.report), stdout);
        return outcome.passed ? 0 : 1;
    }
    // An old system's register beside the program can be brought in before anything opens it.
    ostrel::shell::JetRegisterOffer::run();
    if (!ostrel::shell::NewRegisterOffer::run()) return 0;
    ostrel::shell::LayoutUpgradeStep::run();
    registry.show(ostrel::widgets::FormRegistry::mainMenuName());
    return app.exec();
}
