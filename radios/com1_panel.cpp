// COM 1 control head: the communication radio's frequency and its tuning
// knobs.
#include "radios/radio_head.h"

static constexpr RadioHead radio_head = {
    .gauge_name = "com1_panel",
    .tooltip = "COM 1 Panel",
    .bitmap = 0x1200,
    .frequency_token = 23,
    .right_knob_up = 0x10067,
    .left_knob_up = 0x10065,
    .right_knob_down = 0x10066,
    .left_knob_down = 0x10064,
};

#include "radios/radio_head_gauge.inc"
