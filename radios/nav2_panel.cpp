// NAV 2 control head: the second navigation receiver's frequency and its
// tuning knobs.
#include "radios/radio_head.h"

static constexpr RadioHead radio_head = {
    .gauge_name = "nav2_panel",
    .tooltip = "NAV 2 Panel",
    .bitmap = nav2_faceplate.id,
    .frequency_token = NAV2_FREQUENCY,
    .right_knob_up = NAV2_RADIO_FRACT_INC,
    .left_knob_up = NAV2_RADIO_WHOLE_INC,
    .right_knob_down = NAV2_RADIO_FRACT_DEC,
    .left_knob_down = NAV2_RADIO_WHOLE_DEC,
};

#include "radios/radio_head_gauge.inc"
