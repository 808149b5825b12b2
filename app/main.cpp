#include <QApplication>

#include "actions/RegisterActionForms.h"
#include "items/RegisterItemForms.h"
#include "reference/RegisterReferenceForms.h"
#include "reports/RegisterReportForms.h"
#include "schedules/RegisterScheduleForms.h"
#include "shell/RegisterShellForms.h"
#include "widgets/FormRegistry.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto& registry = ostrel::widgets::FormRegistry::instance();
    ostrel::shell::registerShellForms(registry);
    ostrel::reference::registerReferenceForms(registry);
    ostrel::items::registerItemForms(registry);
    ostrel::actions::registerActionForms(registry);
    ostrel::schedules::registerScheduleForms(registry);
    ostrel::reports::registerReportForms(registry);
    registry.show(ostrel::widgets::FormRegistry::mainMenuName());
    return app.exec();
}
