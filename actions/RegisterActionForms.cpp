#include "actions/RegisterActionForms.h"

#include "actions/ActionForm.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::actions {

void registerActionForms(widgets::FormRegistry& registry) {
    registry.add(ActionForm::formName(), [] {
        auto* form = new ActionForm;
        form->setHelpTopic(QStringLiteral("actions"));  // F1's topic in the help file
        return form;
    });
}

}  // namespace ostrel::actions
