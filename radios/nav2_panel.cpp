// NAV 2 control head: the second navigation receiver's frequency and its
// tuning knobs.
#include "radios/radio_head.h"

static constexpr RadioHead radio_head = {
    .gauge_name = "nav2_panel",
    .tooltip = "NAV 2 Panel",
    .bitmap = 0x1200,
    .frequency_token = 27,
    .right_knob_up = 0x1006f,
    .left_knob_up = 0x1006d,
    .right_knob_down = 0x1006e,
    .left_knob_down = 0x1006c,
};

#include "radios/radio_head_gauge.inc"
