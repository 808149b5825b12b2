#pragma once

namespace ostrel::widgets {
class FormRegistry;
}

namespace ostrel::reference {

// Adds this subsystem's forms to the registry under their names.
void registerReferenceForms(widgets::FormRegistry& registry);

}  // namespace ostrel::reference
