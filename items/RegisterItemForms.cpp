#include "items/RegisterItemForms.h"

#include "items/ItemForm.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::items {

void registerItemForms(widgets::FormRegistry& registry) {
    registry.add(ItemForm::formName(), [] {
        auto* form = new ItemForm;
        form->setHelpTopic(QStringLiteral("items"));  // F1's topic in the help file
        return form;
    });
}

}  // namespace ostrel::items
