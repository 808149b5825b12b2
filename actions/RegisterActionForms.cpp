#include "actions/RegisterActionForms.h"

#include "actions/ActionForm.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::actions {

void registerActionForms(widgets::FormRegistry& registry) {
    registry.add(ActionForm::formName(), [] { return new ActionForm; });
}

}  // namespace ostrel::actions
