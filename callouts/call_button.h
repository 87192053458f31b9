// The call buttons: one bitmap, one hand-cursor area, one key event per
// press. A member defines its row `call_button`, includes
// call_button_gauge.inc for the element tree and click callback, and declares
// its mouse list and header.
#pragma once

#include "callouts/call_button_layout.h"
#include "frame/gauge.h"

struct CallButton {
    ID bitmap;
    FLAGS image_flags;
    ID32 key_event;
};
