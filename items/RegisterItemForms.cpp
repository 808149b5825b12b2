#include "items/RegisterItemForms.h"

#include "widgets/FormRegistry.h"

namespace ostrel::items {

void registerItemForms(widgets::FormRegistry&) {}

}  // namespace ostrel::items
