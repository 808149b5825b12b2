/*
 * Hands the registry a factory under the form's own name; each call makes a new view without a
 * parent.
 */
#include "calendar/RegisterCalendarForms.h"

#include "calendar/MonthViewForm.h"
#include "widgets/form/FormRegistry.h"

namespace ostrel::calendar {

void registerCalendarForms(widgets::FormRegistry& registry) {
    registry.add(MonthViewForm::formName(), [] { return new MonthViewForm; });
}

}  // namespace ostrel::calendar
