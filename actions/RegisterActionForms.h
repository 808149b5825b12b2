#pragma once

namespace ostrel::widgets {
class FormRegistry;
}

namespace ostrel::actions {

// Adds this subsystem's forms to the registry under their names.
void registerActionForms(widgets::FormRegistry& registry);

}  // namespace ostrel::actions
