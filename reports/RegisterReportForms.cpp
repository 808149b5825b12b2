#include "reports/RegisterReportForms.h"

#include "reports/ReportsForm.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::reports {

void registerReportForms(widgets::FormRegistry& registry) {
    registry.add(QStringLiteral("reportsform"), [] { return new ReportsForm; });
}

}  // namespace ostrel::reports
