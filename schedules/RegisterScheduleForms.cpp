#include "schedules/RegisterScheduleForms.h"

#include "schedules/SchedulesForm.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::schedules {

void registerScheduleForms(widgets::FormRegistry& registry) {
    registry.add(SchedulesForm::formName(), [] { return new SchedulesForm; });
}

}  // namespace ostrel::schedules
