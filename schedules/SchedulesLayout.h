#pragma once

#include "schedules/SchedulesControls.h"

namespace ostrel::widgets {
class Form;
}

namespace ostrel::schedules {

// Builds the schedules window: the banner, the grid over the shown list with its ten columns, the
// six list buttons in two rows, the Calculate box with its labels, Calculate, Close and Help.
class SchedulesLayout {
public:
    static SchedulesControls build(widgets::Form* form);
};

}  // namespace ostrel::schedules
