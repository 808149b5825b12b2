#include "items/RegisterItemForms.h"

#include "items/ItemForm.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::items {

void registerItemForms(widgets::FormRegistry& registry) {
    registry.add(ItemForm::formName(), [] { return new ItemForm; });
}

}  // namespace ostrel::items
