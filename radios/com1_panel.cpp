// COM 1 control head: the communication radio's frequency and its tuning
// knobs.
#include "radios/radio_head.h"

static constexpr RadioHead radio_head = {
    .gauge_name = "com1_panel",
    .tooltip = "COM 1 Panel",
    .bitmap = com1_faceplate.id,
    .frequency_token = COM_FREQUENCY,
    .right_knob_up = COM_RADIO_FRACT_INC,
    .left_knob_up = COM_RADIO_WHOLE_INC,
    .right_knob_down = COM_RADIO_FRACT_DEC,
    .left_knob_down = COM_RADIO_WHOLE_DEC,
};

#include "radios/radio_head_gauge.inc"
