/*
 * Holds one process-wide pointer that install() overwrites and current() hands back.
 */
#include "widgets/seams/TraceabilityHooks.h"

namespace ostrel::widgets {

namespace {
TraceabilityHooks* installed = nullptr;
}

TraceabilityHooks* TraceabilityHooks::current() {
    return installed;
}

void TraceabilityHooks::install(TraceabilityHooks* hooks) {
    // The replaced object is not deleted; passing nullptr returns to the state with none
    // installed.
    installed = hooks;
}

}  // namespace ostrel::widgets
