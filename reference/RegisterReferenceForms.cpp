#include "reference/RegisterReferenceForms.h"

#include "widgets/FormRegistry.h"

namespace ostrel::reference {

void registerReferenceForms(widgets::FormRegistry&) {}

}  // namespace ostrel::reference
