#include "reports/RegisterReportForms.h"

#include "widgets/FormRegistry.h"

namespace ostrel::reports {

void registerReportForms(widgets::FormRegistry&) {}

}  // namespace ostrel::reports
