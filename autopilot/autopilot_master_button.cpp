// Autopilot on/off: the AP bar lights while the autopilot is on.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "autopilot_master_button",
    .tooltip = "Autopilot ON/OFF",
    .bitmaps = autopilot_master_button_bitmaps,
    .background_flags = drawn,
    .lamp_flags = drawn_luminous,
    .lamp_token = AUTOPILOT_ACTIVE,
    .click_box = {3, 2, 34, 37},
    .key_event = AP_MASTER,
};

#include "autopilot/mode_button_gauge.inc"
