// Engine 1 starter: the button lights while the host runs the starter.
#include "engines/starter_button.h"

static constexpr StarterButton starter_button = {
    .gauge_name = "engine1_starter",
    .tooltip = "Engine 1 starter",
    .lamp_token = GENERAL_ENGINE1_STARTER,
    .key_event = TOGGLE_STARTER1,
};

#include "engines/starter_button_gauge.inc"
