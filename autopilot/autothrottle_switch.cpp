// Autothrottle switch: a toggle lever, up while the autothrottle is on.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "autothrottle_switch",
    .tooltip = "Autothrottle Switch",
    .background_flags = 0x4083,
    .lamp_bitmap = 0x1100,
    .lamp_flags = 0x4083,
    .lamp_token = 115,
    .click_box = {0, 0, 17, 33},
    .key_event = 0x10163,
};

#include "autopilot/mode_button_gauge.inc"
