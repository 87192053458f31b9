// NAV hold: the NAV bar lights while the autopilot tracks the NAV 1 course.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "ap_nav_hold_button",
    .tooltip = "Autopilot Nav Hold",
    .background_flags = 0x83,
    .lamp_bitmap = 0x1400,
    .lamp_flags = 0x83,
    .lamp_token = 105,
    .click_box = {2, 2, 34, 37},
    .key_event = 0x100c1,
};

#include "autopilot/mode_button_gauge.inc"
