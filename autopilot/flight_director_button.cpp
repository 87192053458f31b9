// Flight director: the FD bar lights while the flight director is on.
#include "autopilot/mode_button.h"

static constexpr ModeButton mode_button = {
    .gauge_name = "flight_director_button",
    .tooltip = "Flight Director",
    .bitmaps = flight_director_button_bitmaps,
    .background_flags = drawn,
    .lamp_flags = drawn,
    .lamp_token = FLIGHT_DIRECTOR_ACTIVE,
    .click_box = {0, 0, 39, 39},
    .key_event = TOGGLE_FLIGHT_DIRECTOR,
};

#include "autopilot/mode_button_gauge.inc"
