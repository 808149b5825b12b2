#include "shell/RegisterShellForms.h"

#include "widgets/FormRegistry.h"

namespace ostrel::shell {

void registerShellForms(widgets::FormRegistry&) {}

}  // namespace ostrel::shell
