#pragma once

namespace ostrel::widgets {
class FormRegistry;
}

namespace ostrel::shell {

// Adds this subsystem's forms to the registry under their names.
void registerShellForms(widgets::FormRegistry& registry);

// Makes the shell's help viewer the one every form's help invoker hands its requests to.
void installHelpViewer();

}  // namespace ostrel::shell
