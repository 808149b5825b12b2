#include "reports/RegisterReportForms.h"

#include "reports/ReportsForm.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::reports {

void registerReportForms(widgets::FormRegistry& registry) {
    registry.add(QStringLiteral("reportsform"), [] {
        auto* form = new ReportsForm;
        form->setHelpTopic(QStringLiteral("reports"));  // F1's topic in the help file
        return form;
    });
}

}  // namespace ostrel::reports
