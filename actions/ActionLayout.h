#pragma once

#include "actions/ActionControls.h"

namespace ostrel::widgets {
class Form;
}

namespace ostrel::actions {

// Builds the action maintenance window: the thirteen data controls, the upper frame with the entry
// fields, the Index options, the overdue list and the Data Navigator, and under it the item
// browser. Every control has a fixed place and size on a fixed-size canvas; resizing the window
// only scrolls it.
class ActionLayout {
public:
    static ActionControls build(widgets::Form& form);
};

}  // namespace ostrel::actions
