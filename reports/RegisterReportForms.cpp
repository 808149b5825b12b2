/*
 * Registers a factory function for each report window under its form name, so a window is built
 * when its factory is called and not here.
 */
#include "reports/RegisterReportForms.h"

#include "reports/AuditTrailWindow.h"
#include "reports/ReportsForm.h"
#include "reports/labels/LabelsWindow.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::reports {

void registerReportForms(widgets::FormRegistry& registry) {
    registry.add(QStringLiteral("reportsform"), [] {
        auto* form = new ReportsForm;
        form->setHelpTopic(QStringLiteral("reports"));  // F1's topic in the help file
        return form;
    });
    registry.add(AuditTrailWindow::formName(), [] {
        auto* form = new AuditTrailWindow;
        form->setHelpTopic(QStringLiteral("audittrailreport"));
        return form;
    });
    // One class serves both kinds. The kind is captured by value because the loop variable is gone
    // once the loop ends.
    for (LabelPages::Kind kind : {LabelPages::Kind::ItemLabels, LabelPages::Kind::CalibrationDue})
        registry.add(LabelsWindow::formName(kind), [kind] { return new LabelsWindow(kind); });
}

}  // namespace ostrel::reports
