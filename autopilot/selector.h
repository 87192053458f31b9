// The autopilot selectors: an all-black knob bitmap with an up-arrow and a
// down-arrow area that repeat while held. A member defines its row
// `selector`, includes selector_gauge.inc, and declares its mouse list and
// header.
#pragma once

#include "autopilot/arrow_areas.h"
#include "autopilot/selector_layout.h"
#include "autopilot/set_control_elements.h"

struct Selector {
    ArrowArea up;
    ArrowArea down;
    ELEMENT_HEADER** child;  // the rest of the tree; null for a bare knob
};
