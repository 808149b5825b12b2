#pragma once

#include "actions/ActionControls.h"

namespace ostrel::widgets {
class Form;
}

namespace ostrel::actions {

// Builds the action maintenance window: the thirteen data controls, the upper frame with the entry
// fields, the Index options, the overdue list and the Data Navigator, and under it the item
// browser. Every control has a fixed place and size on a fixed-size canvas; resizing the window
// only scrolls it. Of the item browser only the Update page is built with the window; each other
// page is filled, and its controls bound, by fillPage when it is first needed.
class ActionLayout {
public:
    static ActionControls build(widgets::Form& form);
    // Fills the browser page at that tab index if it is still empty; true when it did so now.
    static bool fillPage(ActionControls& c, int index);
};

}  // namespace ostrel::actions
