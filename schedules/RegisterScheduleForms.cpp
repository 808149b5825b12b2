#include "schedules/RegisterScheduleForms.h"

#include "widgets/FormRegistry.h"

namespace ostrel::schedules {

void registerScheduleForms(widgets::FormRegistry&) {}

}  // namespace ostrel::schedules
