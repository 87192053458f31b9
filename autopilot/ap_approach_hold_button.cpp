// Approach hold: the APR bar lights while the autopilot flies the approach.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "ap_approach_hold_button",
    .tooltip = "Autopilot Appr Hold",
    .bitmaps = ap_approach_hold_button_bitmaps,
    .background_flags = drawn,
    .lamp_flags = drawn,
    .lamp_token = AUTOPILOT_APROACH_HOLD,
    .click_box = {4, 3, 33, 34},
    .key_event = AP_APR_HOLD,
};

#include "autopilot/mode_button_gauge.inc"
