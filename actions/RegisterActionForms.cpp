#include "actions/RegisterActionForms.h"

#include "widgets/FormRegistry.h"

namespace ostrel::actions {

void registerActionForms(widgets::FormRegistry&) {}

}  // namespace ostrel::actions
