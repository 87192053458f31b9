// Altitude hold: the ALT bar lights while the autopilot holds the selected altitude.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "ap_altitude_hold_button",
    .tooltip = "Autopilot Altitude Hold",
    .bitmaps = ap_altitude_hold_button_bitmaps,
    .background_flags = drawn,
    .lamp_flags = drawn_luminous,
    .lamp_token = AUTOPILOT_ALTITUDE_LOCK,
    .click_box = {3, 2, 34, 36},
    .key_event = AP_PANEL_ALTITUDE_HOLD,
};

#include "autopilot/mode_button_gauge.inc"
