/*
 * Makes the traceability windows available to the rest of the program through one call, with a
 * factory for the form and a hook object for the dialogs.
 */
#include "traceability/RegisterTraceabilityForms.h"

#include "traceability/TraceabilityForm.h"
#include "traceability/TraceabilityWindows.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::traceability {

void registerTraceabilityForms(widgets::FormRegistry& registry) {
    static TraceabilityWindows windows;
    widgets::TraceabilityHooks::install(&windows);
    registry.add(TraceabilityForm::formName(), [] { return new TraceabilityForm; });
}

}  // namespace ostrel::traceability
