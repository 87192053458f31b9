// NAV 1 control head: the first navigation receiver's frequency and its
// tuning knobs.
#include "radios/radio_head.h"

static constexpr RadioHead radio_head = {
    .gauge_name = "nav1_panel",
    .tooltip = "NAV 1 Panel",
    .bitmap = nav1_faceplate.id,
    .frequency_token = NAV1_FREQUENCY,
    .right_knob_up = NAV1_RADIO_FRACT_INC,
    .left_knob_up = NAV1_RADIO_WHOLE_INC,
    .right_knob_down = NAV1_RADIO_FRACT_DEC,
    .left_knob_down = NAV1_RADIO_WHOLE_DEC,
};

#include "radios/radio_head_gauge.inc"
