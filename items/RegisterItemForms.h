#pragma once

namespace ostrel::widgets {
class FormRegistry;
}

namespace ostrel::items {

// Adds this subsystem's forms to the registry under their names.
void registerItemForms(widgets::FormRegistry& registry);

}  // namespace ostrel::items
