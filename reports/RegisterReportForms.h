#pragma once

namespace ostrel::widgets {
class FormRegistry;
}

namespace ostrel::reports {

// Adds this subsystem's forms to the registry under their names.
void registerReportForms(widgets::FormRegistry& registry);

}  // namespace ostrel::reports
