#pragma once

namespace ostrel::widgets {
class FormRegistry;
}

namespace ostrel::shell {

// Adds this subsystem's forms to the registry under their names.
void registerShellForms(widgets::FormRegistry& registry);

}  // namespace ostrel::shell
