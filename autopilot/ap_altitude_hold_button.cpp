// Altitude hold: the ALT bar lights while the autopilot holds the selected altitude.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "ap_altitude_hold_button",
    .tooltip = "Autopilot Altitude Hold",
    .background_flags = 0x83,
    .lamp_bitmap = 0x1300,
    .lamp_flags = 0x4083,
    .lamp_token = 108,
    .click_box = {3, 2, 34, 36},
    .key_event = 0x10107,
};

#include "autopilot/mode_button_gauge.inc"
