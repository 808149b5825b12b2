#pragma once

namespace ostrel::widgets {
class FormRegistry;
}

namespace ostrel::schedules {

// Adds this subsystem's forms to the registry under their names.
void registerScheduleForms(widgets::FormRegistry& registry);

}  // namespace ostrel::schedules
