// The NAV and COM control heads: a faceplate with the radio's frequency in
// a window and two tuning knobs, each split into a left half (down) and a
// right half (up) that send the radio's key events while held. A member
// defines its row `radio_head` and includes radio_head_gauge.inc.
#pragma once

#include "radios/radio_frequency.h"
#include "radios/radio_head_layout.h"

struct RadioHead {
    const char* gauge_name;
    const char* tooltip;
    ID bitmap;           // the faceplate
    ID frequency_token;  // four BCD digits of the MHz after the leading 1
    // The key events of the four knob halves.
    ID32 right_knob_up;
    ID32 left_knob_up;
    ID32 right_knob_down;
    ID32 left_knob_down;
};
