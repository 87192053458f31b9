// Heading hold: the HDG bar lights while the autopilot holds the selected heading.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "ap_heading_hold_button",
    .tooltip = "Autopilot Heading Hold",
    .background_flags = 0x4083,
    .lamp_bitmap = 0x1200,
    .lamp_flags = 0x4083,
    .lamp_token = 106,
    .click_box = {3, 2, 33, 36},
    .key_event = 0x10106,
};

#include "autopilot/mode_button_gauge.inc"
