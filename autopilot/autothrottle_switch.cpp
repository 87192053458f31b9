// Autothrottle switch: a toggle lever, up while the autothrottle is on.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "autothrottle_switch",
    .tooltip = "Autothrottle Switch",
    .bitmaps = autothrottle_switch_bitmaps,
    .background_flags = drawn_luminous,
    .lamp_flags = drawn_luminous,
    .lamp_token = AUTOPILOT_AIRSPEED_HOLD,
    .click_box = {0, 0, 17, 33},
    .key_event = AP_PANEL_SPEED_HOLD,
};

#include "autopilot/mode_button_gauge.inc"
