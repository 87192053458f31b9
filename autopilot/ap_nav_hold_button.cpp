// NAV hold: the NAV bar lights while the autopilot tracks the NAV 1 course.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "ap_nav_hold_button",
    .tooltip = "Autopilot Nav Hold",
    .bitmaps = ap_nav_hold_button_bitmaps,
    .background_flags = drawn,
    .lamp_flags = drawn,
    .lamp_token = AUTOPILOT_NAV1_LOCK,
    .click_box = {2, 2, 34, 37},
    .key_event = AP_NAV1_HOLD,
};

#include "autopilot/mode_button_gauge.inc"
