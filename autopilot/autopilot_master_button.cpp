// Autopilot on/off: the AP bar lights while the autopilot is on.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "autopilot_master_button",
    .tooltip = "Autopilot ON/OFF",
    .background_flags = 0x83,
    .lamp_bitmap = 0x1100,
    .lamp_flags = 0x4083,
    .lamp_token = 103,
    .click_box = {3, 2, 34, 37},
    .key_event = 0x1002c,
};

#include "autopilot/mode_button_gauge.inc"
