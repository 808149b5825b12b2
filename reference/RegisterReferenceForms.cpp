#include "reference/RegisterReferenceForms.h"

#include "reference/ReferenceListForm.h"
#include "reference/ReferenceLists.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::reference {

void registerReferenceForms(widgets::FormRegistry& registry) {
    for (const auto& settings : ReferenceLists::all()) {
        const ReferenceListSettings* row = &settings;
        registry.add(settings.form, [row] { return new ReferenceListForm(*row); });
    }
}

}  // namespace ostrel::reference
