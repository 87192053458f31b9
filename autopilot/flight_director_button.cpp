// Flight director: the FD bar lights while the flight director is on.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "flight_director_button",
    .tooltip = "Flight Director",
    .background_flags = 0x83,
    .lamp_bitmap = 0x1800,
    .lamp_flags = 0x83,
    .lamp_token = 792,
    .click_box = {0, 0, 39, 39},
    .key_event = 0x102f0,
};

#include "autopilot/mode_button_gauge.inc"
