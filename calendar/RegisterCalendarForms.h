#pragma once

namespace ostrel::widgets {
class FormRegistry;
}

namespace ostrel::calendar {

// Adds the month view to the registry under its name.
void registerCalendarForms(widgets::FormRegistry& registry);

}  // namespace ostrel::calendar
