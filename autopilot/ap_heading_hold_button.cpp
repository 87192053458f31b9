// Heading hold: the HDG bar lights while the autopilot holds the selected heading.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "ap_heading_hold_button",
    .tooltip = "Autopilot Heading Hold",
    .bitmaps = ap_heading_hold_button_bitmaps,
    .background_flags = drawn_luminous,
    .lamp_flags = drawn_luminous,
    .lamp_token = AUTOPILOT_HEADING_LOCK,
    .click_box = {3, 2, 33, 36},
    .key_event = AP_PANEL_HEADING_HOLD,
};

#include "autopilot/mode_button_gauge.inc"
