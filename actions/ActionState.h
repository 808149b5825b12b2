#pragma once

#include "actions/ActionControls.h"

namespace ostrel::actions {

// The four states of the action maintenance window: which controls are enabled and shown, and
// whether the record navigator is on. The pending row itself is held by scheduledActions.
class ActionState {
public:
    enum Row { Browsing, Adding, Editing, DoingAction };

    // Sets every control the state fixes to that state's row; controls of a browser page not
    // built yet are left out (the form applies the state again when it builds the page).
    static void apply(const ActionControls& c, Row row);
};

}  // namespace ostrel::actions
