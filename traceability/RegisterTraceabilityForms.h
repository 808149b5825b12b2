#pragma once

namespace ostrel::widgets {
class FormRegistry;
}

namespace ostrel::traceability {

// Registers the traceability window and installs the windows the item and action forms reach
// through widgets::TraceabilityHooks (they live for the run).
void registerTraceabilityForms(widgets::FormRegistry& registry);

}  // namespace ostrel::traceability
