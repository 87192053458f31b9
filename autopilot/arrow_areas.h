// The two click areas of an autopilot set control: the right part (up
// arrow) and the left part (down arrow), each sending its own key event.
#pragma once

#include "frame/gauge.h"

struct ArrowArea {
    PIXBOX box;
    ID32 key_event;
};

struct ArrowPair {
    ArrowArea up;
    ArrowArea down;
    FLAGS32 mouse_flags;  // both areas
};
