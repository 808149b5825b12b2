#pragma once

#include "items/ItemControls.h"

namespace ostrel::widgets {
class Form;
}

namespace ostrel::items {

// Builds the item window: the banner, the twelve labelled fields bound to the item records, the
// lookup combos over their hidden lists, the Index frame, the navigator, the button row and the
// Help entry of the menu bar.
class ItemLayout {
public:
    static ItemControls build(widgets::Form* form);
};

}  // namespace ostrel::items
