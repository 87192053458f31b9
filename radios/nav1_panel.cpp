// NAV 1 control head: the first navigation receiver's frequency and its
// tuning knobs.
#include "radios/radio_head.h"

static constexpr RadioHead radio_head = {
    .gauge_name = "nav1_panel",
    .tooltip = "NAV 1 Panel",
    .bitmap = 0x1100,
    .frequency_token = 24,
    .right_knob_up = 0x1006b,
    .left_knob_up = 0x10069,
    .right_knob_down = 0x1006a,
    .left_knob_down = 0x10068,
};

#include "radios/radio_head_gauge.inc"
